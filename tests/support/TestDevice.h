#pragma once

#include "platform/device/Device.h"
#include "support/ManualClock.h"

#include <QTemporaryDir>

/// What a TestDevice needs before its Device is made.
struct TestDeviceParts
{
    ManualClock manualClock;
    QTemporaryDir folder;
};

/// A device with a manual clock and a store of its own, which notes what would leave the process.
class TestDevice : private TestDeviceParts, public Device
{
public:
    static constexpr double TABLET_DPI = 160;

    explicit TestDevice(const Options &options = {});

    ManualClock &clock() { return manualClock; }
    QString storeFolder() const { return folder.path(); }

    void openAddress(const QUrl &address) override { openedAddresses.append(address); }
    void setKeepAwake(bool awake) override { keptAwake = awake; }
    void exit(int status) override { exitStatus = status; }

    QList<QUrl> openedAddresses;
    bool keptAwake = false;
    std::optional<int> exitStatus;
};
