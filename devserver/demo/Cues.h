#pragma once

#include "devserver/demo/Script.h"
#include "platform/amf/Value.h"

namespace devserver {

/// One small step of the show: a write to a shared object, or a word to the show itself.
struct Cue
{
    /// In place of an object's name: something that goes on until its key is removed, such as a poll.
    static constexpr QLatin1StringView ACTIVITY{"activity"};
    /// In place of an object's name: something that only those see who are there, such as a chat line.
    static constexpr QLatin1StringView MOMENT{"moment"};

    std::chrono::milliseconds time;
    QString object;
    QString key;
    Value value;        ///< Undefined removes the key.
    QString field = {}; ///< When given, only this field of the key's record is written.
};

using Cues = QList<Cue>;

namespace cues {

/// The first to enter; the others follow in order.
constexpr int PRESENTER_ID = 7;
constexpr int MODERATOR_ID = 8;

struct Production
{
    bool isRecorded; ///< The people of a recording have negative ids.
    QString site;    ///< What "browse" puts before its path.
};

/// The steps of a script, by time. Throws std::runtime_error for a word that it does not know.
Cues fromScript(const Script &script, const Production &production);

} // namespace cues

} // namespace devserver
