/*
 * Checks that preferences survive from one manager to the next through the device's store, and
 * that damaged records or a store that cannot be written do no harm.
 */
#include "common/PreferencesManager.h"

#include "support/Printers.h"
#include "support/TestDevice.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(PreferencesManager, KeepsTheRecordForTheNextRunAndItsOwnerAlone)
{
    TestDevice device;
    PreferencesManager first(device.store());
    first.myPreferences().email = "ann@example.org";
    first.myPreferences().audioNotifications = false;
    first.myPreferences().hdVideoQuality = 1;
    first.myPreferences().dontShow["retry"] = true;
    first.savePreferences();

    // A second manager on the same store stands for the next run, so these values must come from
    // the file. The record is copied because the manager is a temporary that is gone after this
    // line.
    const Preferences next = PreferencesManager(device.store()).myPreferences();
    EXPECT_EQ(next.email, "ann@example.org");
    EXPECT_FALSE(next.audioNotifications);
    EXPECT_EQ(next.hdVideoQuality, 1);
    EXPECT_TRUE(next.dontShow.value("retry"));
    EXPECT_FALSE(QFile::permissions(device.storeFolder() + "/preferences")
                 & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(PreferencesManager, FallsBackToDefaultsForWhatIsDamaged)
{
    // A size above the range is brought down to 2, while one of the wrong type falls back to 1.
    // The 0 for audioNotifications is not a boolean, so the default of true holds.
    const struct
    {
        const char *stored;
        int chatFontSize;
    } cases[] = {
        {"\xFF{{", 1},
        {R"({"chatFontSize": 0})", 1},
        {R"({"type": "com.tarvosa.classes.Preferences", "chatFontSize": "big", "audioNotifications": 0})", 1},
        {R"({"type": "com.tarvosa.classes.Preferences", "chatFontSize": 99})", 2},
    };
    for (const auto &[stored, chatFontSize] : cases) {
        TestDevice device;
        ASSERT_TRUE(device.store().write("preferences", stored));
        const Preferences loaded = PreferencesManager(device.store()).myPreferences();
        EXPECT_EQ(loaded.chatFontSize, chatFontSize) << stored;
        EXPECT_TRUE(loaded.audioNotifications) << stored;
    }
}

TEST(PreferencesManager, KeepsAChangeForTheRunWhenTheStoreRefuses)
{
    // /dev/null is not a folder, so nothing can be created beneath it and each write fails. Saving
    // must then leave the record in memory as it is.
    LocalStore store("/dev/null/store");
    PreferencesManager manager(store);
    manager.myPreferences().phone = "555";
    manager.savePreferences();
    EXPECT_EQ(manager.myPreferences().phone, "555");
    EXPECT_FALSE(store.write("preferences", "anything"));
}
