#pragma once

#include "devserver/demo/Cues.h"
#include "devserver/media/SharedObjects.h"
#include "platform/device/Clock.h"

namespace devserver {

/// Plays cues as time passes. It can stand still, and it can move to any time, back or forth.
class Timeline : public QObject
{
    Q_OBJECT

public:
    /// It begins standing, with nothing written. `speed` is the show's seconds in one of the clock's.
    Timeline(Clock &clock, SharedObjects &objects, Cues cues, double speed);

    std::chrono::milliseconds position() const;
    bool isRunning() const { return m_runningSince.has_value(); }
    void setRunning(bool running);
    /// Leaves everything as it is at that time, writing only what differs. Moments on the way are left out.
    void moveTo(std::chrono::milliseconds position);
    /// Undefined unless the activity is going on.
    Value activity(const QString &name) const { return m_scene.value(Cue::ACTIVITY)[name]; }

signals:
    /// A moment has come, or an activity has begun or ended.
    void cued(const QString &name, const Value &value);

private:
    /// What the cues so far have written, by object.
    using Scene = QMap<QString, Value::Record>;

    static Value outcome(const Scene &scene, const Cue &cue);
    void write(const QString &object, const QString &key, const Value &value);
    void playDue();

    Clock &m_clock;
    SharedObjects &m_objects;
    Cues m_cues;
    double m_speed;
    Scene m_scene;
    qsizetype m_next = 0;
    std::chrono::milliseconds m_origin{0}; ///< The position at m_runningSince.
    std::optional<std::chrono::milliseconds> m_runningSince;
    Timer m_timer;
};

} // namespace devserver
