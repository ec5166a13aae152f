#pragma once

#include "devserver/media/SharedObjects.h"
#include "devserver/web/WebServer.h"

namespace devserver {

/// The shared folder: its list, and the file server that hands a file only to a link with the right key.
/// A room shows the folder when its property "sharedFolderTab" is 1.
class FolderServer
{
public:
    static constexpr QLatin1StringView DOWNLOAD{"/sharedfolders/fileServ_v3.php"};

    FolderServer(WebServer &web, SharedObjects &objects);
    Q_DISABLE_COPY_MOVE(FolderServer)

    /// Each entry is under its document's name.
    SharedObject &entries() { return m_entries; }
    void addFile(const QString &name, const QByteArray &bytes,
                 const QByteArray &contentType = "application/octet-stream");
    void addLink(const QString &name, const QString &address);

    /// Read at each download.
    QString salt = QStringLiteral("keys for the local files");

private:
    WebResponse download(const WebRequest &request) const;

    SharedObject &m_entries;
    QHash<QString, WebResponse> m_files;
};

} // namespace devserver
