/*
 * Starts the demo server from the command line and runs it in Qt's event loop. readCommandLine()
 * checks the options before a Demo is built from them; then the client's settings and the links go
 * to standard output. With "--once" the program also reports each show and quits when the demo has
 * played through. A std::runtime_error on the way to the event loop becomes a message and a
 * failing exit code.
 */
#include "devserver/demo/Demo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

constexpr int MAX_SPEED = 100;

quint16 parsePort(const QString &text)
{
    bool ok = false;
    // The conversion itself refuses what does not fit 16 bits, such as "70000" or "-1"; 0 passes.
    const quint16 port = text.toUShort(&ok);
    if (!ok) {
        throw std::runtime_error('"' + text.toStdString() + "\" is not a port.");
    }
    return port;
}

struct CommandLine
{
    devserver::Ports ports;
    double speed;
    bool playsOnce;
};

CommandLine readCommandLine(const QCoreApplication &application)
{
    const QCommandLineOption web(u"web-port"_s, u"The port of the web pages; 0 takes a free one."_s,
                                 u"port"_s, u"0"_s);
    const QCommandLineOption media(u"media-ports"_s, u"The two RTMP ports and the two RTMPT ports."_s,
                                   u"a,b,c,d"_s, u"0,0,0,0"_s);
    const QCommandLineOption speed(u"speed"_s, u"Runs the script so many times as fast."_s, u"factor"_s,
                                   u"1"_s);
    const QCommandLineOption once(u"once"_s,
                                  u"Ends when the meeting and its replay have each played through, "
                                  u"lists what the clients asked for, and tells on standard error "
                                  u"how each show went."_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Plays a meeting on this machine, and prints the client's settings and then the links to it."_s);
    parser.addHelpOption();
    parser.addOptions({web, media, speed, once});
    // This ends the program by itself for "--help" and for options it does not know.
    parser.process(application);

    CommandLine line{
        {.web = parsePort(parser.value(web))}, parser.value(speed).toDouble(), parser.isSet(once)};
    for (int index = 0; quint16 & port : line.ports.media) {
        // A list that is too short yields an empty string for the next port, which parsePort()
        // refuses. Entries beyond the last port are not read.
        port = parsePort(parser.value(media).split(u',').value(index++));
    }
    // Stated as a negated range so that "nan", for which every comparison is false, is refused as
    // well. Text that is not a number reads as 0 and fails too.
    if (!(line.speed >= 1 && line.speed <= MAX_SPEED)) {
        throw std::runtime_error("The speed must be from 1 to " + std::to_string(MAX_SPEED) + '.');
    }
    return line;
}

void printLines(const QStringList &lines)
{
    // Output to a pipe is buffered in blocks; without the flush its reader would wait for the
    // links while the server runs.
    std::cout << lines.join(u'\n').toStdString() << '\n' << std::flush;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform floor brings the web view along, which warns at start-up unless this is set.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QCoreApplication application(argc, argv);
    try {
        // The names bind by position and must follow the order of CommandLine's members.
        const auto [ports, speed, playsOnce] = readCommandLine(application);
        // The footage is found relative to the program, whatever the working directory. The demo
        // lives inside the try block, so it is destroyed before the application object.
        devserver::Demo demo(ports, QCoreApplication::applicationDirPath() + u"/../demo"_s, speed);
        // Whoever starts the server may stop reading at the last link, so nothing follows it unasked.
        printLines(demo.server().clientSettings().toStringList()
                   << u"While this server runs, other clients can join from another terminal:"_s
                   << u"  with the login form:  ./run "_s + devserver::Server::link()
                   << u"  as a replay:          ./run "_s + devserver::Demo::replayLink()
                   << demo.server().signOnLink(u"Robin"_s, u"Ellis"_s));
        if (playsOnce) {
            // Connected before the event loop starts. Reports go to standard error, which keeps
            // them apart from the list of requests on standard output.
            QObject::connect(&demo, &devserver::Demo::reported, &demo,
                             [](const QString &line) { std::cerr << line.toStdString() << std::endl; });
            QObject::connect(&demo, &devserver::Demo::playedThrough, &demo, [&demo] {
                printLines(demo.requests());
                // Makes exec() below return 0, which becomes the exit code.
                QCoreApplication::quit();
            });
        }
        return QCoreApplication::exec();
    } catch (const std::runtime_error &error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
