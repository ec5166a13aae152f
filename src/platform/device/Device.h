#pragma once

#include "platform/device/Clock.h"
#include "platform/device/DeletionInParts.h"
#include "platform/device/Disposal.h"
#include "platform/device/HttpClient.h"
#include "platform/device/KeepAwake.h"
#include "platform/device/LocalStore.h"
#include "platform/device/PictureDecoder.h"
#include "platform/device/ScreenFacts.h"
#include "platform/device/SoftKeyboard.h"
#include "platform/device/UncaughtError.h"

#include <optional>

/// What the device offers to one client. What reaches outside the process is virtual, for tests to catch.
class Device : public QObject
{
    Q_OBJECT

public:
    /// An empty or zero field stands for what the system says.
    struct Options
    {
        QString osDescription;
        double dpi = 0;
        QString storeFolder;
    };

    Device(Clock &clock, const Options &options);

    Clock &clock() const { return m_clock; }
    HttpClient &http() { return m_http; }
    LocalStore &store() { return m_store; }
    PictureDecoder &pictures() { return m_pictures; }
    ScreenFacts &screen() { return m_screen; }
    SoftKeyboard &keyboard() { return m_keyboard; }
    /// Frees what the parts of a room leave when they go, together: a Disposal of their own would make the
    /// window's thread wait for its freeing as they go.
    Disposal &disposal() { return m_disposal; }
    /// Destroys what the parts of a room leave of the window's thread, a part a turn, after they have gone.
    DeletionInParts &deletionInParts() { return m_deletionInParts; }

    QString osDescription() const { return m_osDescription; }
    /// The version of the application package.
    static QString versionNumber();

    /// Hands an address to the system's browser, mail program or whatever else claims its scheme.
    virtual void openAddress(const QUrl &address);
    virtual void setKeepAwake(bool awake);
    virtual void exit(int status);

signals:
    /// The client was opened through a link.
    void invoked(const QStringList &arguments);
    void uncaughtError(const UncaughtError &error);

private:
    Clock &m_clock;
    HttpClient m_http;
    LocalStore m_store;
    PictureDecoder m_pictures;
    ScreenFacts m_screen;
    SoftKeyboard m_keyboard;
    QString m_osDescription;
    std::optional<KeepAwake> m_keepAwake;
    Disposal m_disposal;
    /// Before all else goes, as what it destroys may still hold requests of it.
    DeletionInParts m_deletionInParts{m_clock};
};
