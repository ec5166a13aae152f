#include "core/room/RoomStateTracker.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

TEST(RoomStateTracker, PassesOnOnlyWhatARejoinReallyChanged)
{
    using enum SharedObjectChange::Code;
    Value::Record state{{"a", Value::Record{{"x", 1}}}, {"b", 1}, {"c", 1}};
    QStringList passed;
    RoomStateTracker tracker(state, [&](const QString &key, const Value &value, bool deleted) {
        passed << (deleted ? '-' + key : key + '=' + value.toText());
    });
    tracker.replayAll();
    passed.clear();

    state = {{"a", Value::Record{{"x", 1}}}, {"b", 2}, {"d", 3}};
    tracker.onSyncRoomState({{Clear}, {Change, "a"}, {Change, "b"}, {Change, "d"}});
    EXPECT_EQ(passed.join(' '), "b=2 d=3 -c");

    passed.clear();
    state.remove("d");
    tracker.onSyncRoomState({{Reject, "a"}, {Change, "b"}, {Delete, "d"}});
    tracker.onSyncRoomState({{Clear}, {Change, "a"}, {Change, "b"}});
    EXPECT_EQ(passed.join(' '), "b=2 -d");
}
