/*
 * Keeps each record as a file named by its key inside one folder, which a write creates if needed.
 */
#include "platform/device/LocalStore.h"

#include <QDir>
#include <QSaveFile>

LocalStore::LocalStore(QString folder)
    : m_folder(std::move(folder))
{
}

QByteArray LocalStore::read(const QString &key) const
{
    QFile file(QDir(m_folder).filePath(key));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool LocalStore::write(const QString &key, const QByteArray &bytes)
{
    QSaveFile file(QDir(m_folder).filePath(key));
    // Permissions are narrowed before any byte is written, and a failed step skips the commit,
    // which leaves the old record in place.
    return QDir().mkpath(m_folder) && file.open(QIODevice::WriteOnly)
           && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && file.write(bytes) == bytes.size()
           && file.commit();
}
