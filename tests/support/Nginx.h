#pragma once

#include "support/ChildProcess.h"

#include <QTemporaryDir>
#include <QUrl>

/// A real nginx on free ports of loopback, as a peer that we did not write.
/// It relays live streams, and serves the files of one folder both as recorded streams and over HTTP.
class Nginx
{
public:
    explicit Nginx(const QString &mediaFolder = {});

    /// The application that relays what is published to it.
    QString liveAddress() const;
    /// The application that plays the folder's files.
    QString recordedAddress() const;
    QUrl fileAddress(const QString &name) const;
    /// The same file from a server that ignores "Range".
    QUrl fileAddressWithoutRanges(const QString &name) const;

private:
    bool start(const QString &mediaFolder);

    QTemporaryDir m_folder;
    ChildProcess m_process;
    quint16 m_rtmpPort = 0;
    quint16 m_httpPort = 0;
};
