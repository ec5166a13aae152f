/*
 * Appends the sounds and pages asked for to lists in call order; a looping sound is also
 * remembered until stopLoop() or the next looping one.
 */
#include "support/TestContext.h"

TestContext::TestContext(TestDevice &device, const Settings &settings)
    : AppContext(device, settings)
{
}

void TestContext::setUpRoom(const Value::Record &properties)
{
    setRoomProperties(RoomProperties::fromValue(properties, room().iAmPresenter));
}

void TestContext::playSound(const QString &id, bool loop)
{
    playedSounds.append(id);
    if (loop) {
        loopingSound = id;
    }
}

void TestContext::showHTMLIFrame(const QString &address, const QString &, double, double)
{
    shownPages.append(address);
}
