/*
 * Writes a configuration into a temporary folder, runs nginx on it as a child process and builds
 * the addresses that lead to it. Each attempt takes new ports and writes the file again. The
 * constructor returns only once nginx listens, and otherwise ends the program.
 */
#include "support/Nginx.h"

#include "support/Wait.h"

#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace {

// Another test can take a free port before nginx does.
constexpr int NGINX_START_ATTEMPTS = 3;

// Without daemon and master process, nginx stays the very child that was started. Relative paths
// lie under the prefix given by "-p", the temporary folder.
constexpr auto NGINX_CONFIGURATION = R"(
    load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
    daemon off;
    master_process off;
    pid nginx.pid;
    events {}
    rtmp {
        access_log off;
        server {
            listen 127.0.0.1:%1;
            application live { live on; }
            application recorded { play "%3"; }
        }
    }
    http {
        access_log off;
        client_body_temp_path .;
        fastcgi_temp_path .;
        proxy_temp_path .;
        scgi_temp_path .;
        uwsgi_temp_path .;
        server {
            listen 127.0.0.1:%2;
            root "%3";
            location /whole/ { alias "%3/"; max_ranges 0; }
        }
    }
)"_L1;

// Both servers listen at the same time, so the two ports must differ. They close on return, which
// frees the ports for nginx.
std::pair<quint16, quint16> twoFreePorts()
{
    QTcpServer first;
    QTcpServer second;
    first.listen(QHostAddress::LocalHost);
    second.listen(QHostAddress::LocalHost);
    return {first.serverPort(), second.serverPort()};
}

} // namespace

Nginx::Nginx(const QString &mediaFolder)
{
    for (int attempt = 0; attempt < NGINX_START_ATTEMPTS; ++attempt) {
        if (start(mediaFolder.isEmpty() ? m_folder.path() : mediaFolder)) {
            return;
        }
    }
    qFatal("Cannot start nginx: %s", m_process.readAllStandardError().constData());
}

QString Nginx::liveAddress() const
{
    return u"rtmp://127.0.0.1:%1/live"_s.arg(m_rtmpPort);
}

QString Nginx::recordedAddress() const
{
    return u"rtmp://127.0.0.1:%1/recorded"_s.arg(m_rtmpPort);
}

QUrl Nginx::fileAddress(const QString &name) const
{
    return QUrl(u"http://files.localhost:%1/%2"_s.arg(m_httpPort).arg(name));
}

QUrl Nginx::fileAddressWithoutRanges(const QString &name) const
{
    // Leads to the location whose "max_ranges 0" turns byte ranges off.
    return fileAddress(u"whole/"_s + name);
}

bool Nginx::start(const QString &mediaFolder)
{
    std::tie(m_rtmpPort, m_httpPort) = twoFreePorts();
    QFile file(m_folder.filePath(u"nginx.conf"_s));
    file.open(QIODevice::WriteOnly);
    // The folder goes in last, so that a percent sign in its path is not taken for the place of a
    // later argument.
    file.write(QString(NGINX_CONFIGURATION).arg(m_rtmpPort).arg(m_httpPort).arg(mediaFolder).toUtf8());
    file.close();

    m_process.start(u"/usr/sbin/nginx"_s,
                    {u"-p"_s, m_folder.path(), u"-c"_s, file.fileName(), u"-e"_s, u"stderr"_s});
    // The process number is written once both ports are open.
    const auto isListening = [this] { return QFile::exists(m_folder.filePath(u"nginx.pid"_s)); };
    // An nginx that gives up, for instance because a port was taken, ends the wait early; the
    // second check tells that from success.
    return waitUntil([&] { return isListening() || m_process.state() == QProcess::NotRunning; })
           && isListening();
}
