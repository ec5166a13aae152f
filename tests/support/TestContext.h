#pragma once

#include "common/AppContext.h"
#include "support/TestDevice.h"

/// The client for tests of the floors below the core: it notes what components ask of the floors above.
class TestContext : public AppContext
{
public:
    explicit TestContext(TestDevice &device, const Settings &settings = Settings());

    /// Takes the room's properties in the form in which the server sends them.
    void setUpRoom(const Value::Record &properties);

    Value roomState(QAnyStringView key) const override { return state[key]; }
    bool isRoomEnding() const override { return roomEnding; }
    void handleComponentReady(const QString &id) override { readyReports.append(id); }
    void playSound(const QString &id, bool loop) override;
    void stopLoop() override { loopingSound.clear(); }
    void showHTMLIFrame(const QString &address, const QString &location, double wRatio,
                        double hRatio) override;
    void removeNotice(const QString &name) override { removedNotices.append(name); }

    Value::Record state;
    bool roomEnding = false;
    QStringList readyReports;
    QStringList playedSounds;
    QString loopingSound;
    QStringList shownPages;
    QStringList removedNotices;
};
