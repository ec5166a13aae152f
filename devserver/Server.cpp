/*
 * Assembles a local server out of its web, media and room parts, and gives out what a client needs
 * to reach it. The parts share one web server and one media server, so the addresses in the
 * settings, the room's properties and the slide records agree. Members are built in the order in
 * which the class declares them, so those that use m_web, m_clock, m_media or m_objects while
 * being built must be declared after these.
 */
#include "devserver/Server.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;

namespace devserver {

Server::Server(const Ports &ports)
    : m_web(ports.web)
    , m_pages(m_web)
    , m_videoService(m_web)
    , m_media(m_clock, ports.media)
    , m_objects(m_media)
    , m_streams(m_clock, m_media)
    , m_room(m_media, m_objects)
    , m_folder(m_web, m_objects)
{
    // The room's own web site, so that the end page stays on this machine.
    m_room.properties.set("website", m_web.address(ServicePages::NOTICE).toString());
    m_room.properties.set("sharedFolderIP", webHost());
}

QString Server::webHost() const
{
    return u"localhost:%1"_s.arg(m_web.port());
}

QProcessEnvironment Server::clientSettings() const
{
    using enum MediaServer::Port;

    QStringList mediaPorts;
    for (const auto port : {Rtmp, RtmpFallback, Rtmpt, RtmptFallback}) {
        mediaPorts.append(QString::number(m_media.number(port)));
    }
    // Starts empty, without the variables of this process, and takes the password and salt as they
    // are now.
    QProcessEnvironment settings;
    settings.insert(u"OSTRELIN_DOMAIN"_s, webHost());
    settings.insert(u"OSTRELIN_VIDEO_DOMAIN"_s, "video."_L1 + webHost());
    settings.insert(u"OSTRELIN_CONVERTER_SERVERS"_s, webHost());
    settings.insert(u"OSTRELIN_MEDIA_PORTS"_s, mediaPorts.join(u','));
    settings.insert(u"OSTRELIN_ACCESS_PASSWORD"_s, m_room.accessPassword);
    settings.insert(u"OSTRELIN_FOLDER_SALT"_s, m_folder.salt);
    settings.insert(u"OSTRELIN_SUPPORT_URL"_s, m_web.address({}).toString());
    return settings;
}

QString Server::link()
{
    return u"ostrelin:%1,%2"_s.arg(ServicePages::COMPANY_ID).arg(ServicePages::ROOM_ID);
}

// All three texts go into one arg() call, so a percent sign in a name is not taken for a
// placeholder.
QString Server::signOnLink(const QString &firstName, const QString &lastName) const
{
    // Event, version; the token with its version, user number, role, time and user name; then the person.
    return link() + u",,,%1,1,1,1,0,,%2,%3,guest@example.org"_s.arg(m_pages.signOnToken, firstName, lastName);
}

Value::Record Server::serveSlides(const QString &fileName, const QList<QImage> &slides)
{
    const QString folder = u"/pptShow/KT3/ready/%1/"_s.arg(ServicePages::ROOM_ID) + fileName;
    int number = 0;
    for (const QImage &slide : slides) {
        QBuffer picture;
        slide.save(&picture, "png");
        // Counting starts at 1: two slides become Slide1.PNG and Slide2.PNG.
        m_web.serve(folder + u"/Slide%1.PNG"_s.arg(++number), picture.data(), "image/png");
    }
    return {{"fileName", fileName},
            {"version", 4},
            {"sourceRoomID", ServicePages::ROOM_ID},
            {"converterServers", Value::List{Value::Record{{"ip", webHost()}}}}};
}

void Server::restart()
{
    // The room object is kept, so its chat history and its counts of messages and questions carry
    // on.
    m_media.dropConnections();
    m_objects.forgetTransient();
}

} // namespace devserver
