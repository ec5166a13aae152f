/*
 * Plays a list of cues against a clock that can be paused, sped up and moved. The position is
 * computed when asked for, from m_origin and the time since m_runningSince. m_next marks the first
 * cue not yet played, and m_scene holds what has been written, so that moveTo() and playDue() can
 * both pass through write() and touch only what changes.
 */
#include "devserver/demo/Timeline.h"

using std::chrono::milliseconds;

namespace devserver {

Timeline::Timeline(Clock &clock, SharedObjects &objects, Cues cues, double speed)
    : m_clock(clock)
    , m_objects(objects)
    , m_cues(std::move(cues))
    , m_speed(speed)
    , m_timer(clock, [this] { playDue(); })
{
}

milliseconds Timeline::position() const
{
    const milliseconds now = m_clock.elapsed();
    // While standing, the difference is zero and m_origin is the answer. With an origin of 1,000
    // ms and double speed, 500 ms on the clock give 2,000 ms.
    return m_origin + std::chrono::floor<milliseconds>((now - m_runningSince.value_or(now)) * m_speed);
}

void Timeline::setRunning(bool running)
{
    // The position must be taken before m_runningSince changes, or the time run so far would be
    // lost.
    m_origin = position();
    m_runningSince = running ? std::optional(m_clock.elapsed()) : std::nullopt;
    m_timer.start(milliseconds(0));
}

void Timeline::moveTo(milliseconds position)
{
    m_origin = position;
    if (isRunning()) {
        m_runningSince = m_clock.elapsed();
    }
    Scene target;
    // A cue at exactly `position` counts as past, so a moment at that time is skipped too.
    for (m_next = 0; m_next < m_cues.size() && m_cues[m_next].time <= position; ++m_next) {
        if (const Cue &cue = m_cues[m_next]; cue.object != Cue::MOMENT) {
            target[cue.object].set(cue.key, outcome(target, cue));
        }
    }
    // Keys in both scenes come up twice; the second write finds the value in place and returns.
    // Keys missing from the target are written as undefined, which removes them.
    for (const QString &object : m_scene.keys() + target.keys()) {
        for (const QString &key : m_scene[object].keys() + target[object].keys()) {
            write(object, key, target[object][key]);
        }
    }
    m_timer.start(milliseconds(0));
}

Value Timeline::outcome(const Scene &scene, const Cue &cue)
{
    if (cue.field.isEmpty()) {
        return cue.value;
    }
    // A cue with a field changes that field alone and keeps the rest of the record.
    Value::Record record = scene[cue.object][cue.key].toRecord();
    record.set(cue.field, cue.value);
    return record;
}

void Timeline::write(const QString &object, const QString &key, const Value &value)
{
    if (m_scene[object][key] == value) {
        return;
    }
    // Stored before the signal, so a listener that calls activity() sees the new value.
    m_scene[object].set(key, value);
    if (object == Cue::ACTIVITY) {
        emit cued(key, value);
    } else if (value.isUndefined()) {
        m_objects[object].remove(key);
    } else {
        m_objects[object].set(key, value);
    }
}

// Whoever hears of a cue may move or stop the timeline.
void Timeline::playDue()
{
    while (isRunning() && m_next < m_cues.size()) {
        const Cue &cue = m_cues.at(m_next);
        if (const milliseconds wait = cue.time - position(); wait.count() > 0) {
            // Rounded up so as not to wake early: 1,001 ms at double speed wait 501 ms.
            m_timer.start(std::chrono::ceil<milliseconds>(wait / m_speed));
            return;
        }
        // Advanced before anyone hears of the cue: a listener may call moveTo(), which sets m_next
        // itself, and a later increment would skip a cue.
        ++m_next;
        if (cue.object == Cue::MOMENT) {
            emit cued(cue.key, cue.value);
        } else {
            write(cue.object, cue.key, outcome(m_scene, cue));
        }
    }
}

} // namespace devserver
