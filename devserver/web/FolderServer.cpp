/*
 * Keeps the folder's list in a shared object, where clients see it, and the files' contents in a
 * map from which `download` answers. A file is entered in both under the same name, a link only in
 * the list.
 */
#include "devserver/web/FolderServer.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace devserver {

FolderServer::FolderServer(WebServer &web, SharedObjects &objects)
    : m_entries(objects[u"sharedFolder_so"_s])
{
    web.handle(DOWNLOAD, [this](const WebRequest &request) { return download(request); });
}

void FolderServer::addFile(const QString &name, const QByteArray &bytes, const QByteArray &contentType)
{
    m_files.insert(name, {.body = bytes, .contentType = contentType});
    m_entries.set(name, Value::Record{{"name", name}, {"priv", 0}, {"size", bytes.size()}});
}

void FolderServer::addLink(const QString &name, const QString &address)
{
    m_entries.set(name, Value::Record{{"name", name}, {"url", address}, {"priv", 0}, {"size", 0}});
}

WebResponse FolderServer::download(const WebRequest &request) const
{
    const QString signedText = request.field("userID") + request.field("roomID") + request.field("ts")
                               + request.field("personalMeetingID") + salt;
    // The key is the lower-case hex MD5 of the four fields joined without separators, in this
    // order, with the salt last. A changed order gives another key.
    const QByteArray key = QCryptographicHash::hash(signedText.toLatin1(), QCryptographicHash::Md5).toHex();
    if (request.field("key") != QLatin1StringView(key)) {
        return {.status = 403};
    }
    // A link has no contents here, so its name is answered as not found, like an unknown one.
    return m_files.value(request.field("filename"), WebResponse::notFound());
}

} // namespace devserver
