#pragma once

#include <QByteArray>
#include <QString>

/// Records that outlive the run, one file for each key, readable by their owner alone.
class LocalStore
{
public:
    explicit LocalStore(QString folder);

    /// The bytes stored under the key; empty when there are none or they cannot be read.
    QByteArray read(const QString &key) const;
    /// Replaces the record whole or not at all, and says which.
    bool write(const QString &key, const QByteArray &bytes);

private:
    QString m_folder;
};
