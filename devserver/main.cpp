#include "devserver/Server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

quint16 parsePort(const QString &text)
{
    bool ok = false;
    const quint16 port = text.toUShort(&ok);
    if (!ok) {
        throw std::runtime_error('"' + text.toStdString() + "\" is not a port.");
    }
    return port;
}

devserver::Ports portsFromCommandLine(const QCoreApplication &application)
{
    const QCommandLineOption web(u"web-port"_s, u"The port of the web pages; 0 takes a free one."_s,
                                 u"port"_s, u"0"_s);
    const QCommandLineOption media(u"media-ports"_s, u"The two RTMP ports and the two RTMPT ports."_s,
                                   u"a,b,c,d"_s, u"0,0,0,0"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Serves a room on this machine, and prints the client's settings and then the room's link."_s);
    parser.addHelpOption();
    parser.addOptions({web, media});
    parser.process(application);

    devserver::Ports ports{.web = parsePort(parser.value(web))};
    for (int index = 0; quint16 & port : ports.media) {
        port = parsePort(parser.value(media).split(u',').value(index++));
    }
    return ports;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform floor brings the web view along, which warns at start-up unless this is set.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QCoreApplication application(argc, argv);
    try {
        devserver::Server server(portsFromCommandLine(application));
        for (const QString &setting : server.clientSettings().toStringList()) {
            std::cout << setting.toStdString() << '\n';
        }
        std::cout << server.signOnLink(u"Alex"_s, u"Morgan"_s).toStdString() << '\n' << std::flush;
        return QCoreApplication::exec();
    } catch (const std::runtime_error &error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
