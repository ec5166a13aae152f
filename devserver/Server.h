#pragma once

#include "devserver/Room.h"
#include "devserver/media/Streams.h"
#include "devserver/web/FolderServer.h"
#include "devserver/web/ServicePages.h"
#include "devserver/web/VideoService.h"

#include <QProcessEnvironment>

class QImage;

namespace devserver {

/// 0 takes a free port.
struct Ports
{
    quint16 web = 0;
    MediaServer::PortNumbers media = {};
};

/// A stand-in for the conferencing service, on loopback, in the thread and event loop of whoever makes it.
///
///     devserver::Server server;
///     server.room().state().set(u"curtain"_s, true);
///     server.streams().publish(u"7"_s, devserver::packets::fromFlvFile(path));
///     server.media().callAll(u"endRoom"_s, {104, "Ann"});
///
/// It keeps real time on a clock of its own. A client on a ManualClock that has come in over RTMPT hears
/// unprompted news only when that clock advances far enough for its next poll.
class Server
{
public:
    /// Throws std::runtime_error when a port cannot be opened.
    explicit Server(const Ports &ports = {});

    WebServer &web() { return m_web; }
    ServicePages &pages() { return m_pages; }
    VideoService &videoService() { return m_videoService; }
    MediaServer &media() { return m_media; }
    SharedObjects &objects() { return m_objects; }
    SharedObject &object(const QString &name) { return m_objects[name]; }
    Streams &streams() { return m_streams; }
    Room &room() { return m_room; }
    FolderServer &folder() { return m_folder; }
    Clock &clock() { return m_clock; }

    /// The service's domain, with its port.
    QString webHost() const;
    /// The settings that lead a client here, as the variables that it reads them from.
    QProcessEnvironment clientSettings() const;
    /// A link that leads to the login form.
    static QString link();
    /// A link that signs a person on with no form.
    QString signOnLink(const QString &firstName, const QString &lastName) const;

    /// Serves the pictures as the slides of a file that takes annotations, and returns the value of
    /// "ss_fileInfo" that opens it.
    Value::Record serveSlides(const QString &fileName, const QList<QImage> &slides);

    /// What a crash of the media server leaves: no connections, and only the persistent shared objects.
    void restart();

private:
    Clock m_clock;
    WebServer m_web;
    ServicePages m_pages;
    VideoService m_videoService;
    MediaServer m_media;
    SharedObjects m_objects;
    Streams m_streams;
    Room m_room;
    FolderServer m_folder;
};

} // namespace devserver
