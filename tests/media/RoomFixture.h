#pragma once

#include "MediaProbe.h"
#include "support/ClientTest.h"

/// The whole client, with an ear on its sound.
class RoomFixture : public ClientTest
{
protected:
    using ClientTest::ClientTest;

    /// Merges the fields into a presenter's slot.
    void setUser(const QString &userID, const Value::Record &fields)
    {
        Value::Record slot{{"name", "Pat"}, {"role", 2}};
        slot.merge(server.room().users().data()[userID].toRecord());
        slot.merge(fields);
        server.room().users().set(userID, slot);
        client.sync();
    }

    MediaProbe probe{server, client.app};
    Listener &listener = probe.listener;
};
