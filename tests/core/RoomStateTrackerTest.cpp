#include "core/room/RoomStateTracker.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

TEST(RoomStateTracker, PassesOnOnlyWhatARejoinReallyChanged)
{
    using enum SharedObjectChange::Code;
    // Nothing reads "unread", so it is never passed on.
    Value::Record state{{"a", Value::Record{{"x", 1}}}, {"unread", 1}, {"b", 1}, {"c", 1}};
    QStringList passed;
    RoomStateTracker tracker(state, {"a", "b", "c", "d"},
                             [&](const QString &key, const Value &value, bool deleted) {
                                 passed << (deleted ? '-' + key : key + '=' + value.toText());
                             });
    tracker.replayAll();
    EXPECT_EQ(passed.join(' '), "a=[object Object] b=1 c=1");
    passed.clear();

    state = {{"a", Value::Record{{"x", 1}}}, {"b", 2}, {"d", 3}, {"unread", 2}};
    tracker.onSyncRoomState({{Clear}, {Change, "a"}, {Change, "b"}, {Change, "d"}, {Change, "unread"}});
    EXPECT_EQ(passed.join(' '), "b=2 d=3 -c");

    passed.clear();
    state.remove("d");
    tracker.onSyncRoomState({{Reject, "a"}, {Change, "b"}, {Delete, "d"}});
    tracker.onSyncRoomState({{Clear}, {Change, "a"}, {Change, "b"}});
    EXPECT_EQ(passed.join(' '), "b=2 -d");
}
