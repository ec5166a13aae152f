#pragma once

#include "devserver/demo/Moderator.h"
#include "devserver/demo/Poll.h"
#include "devserver/demo/Show.h"

namespace devserver {

/// The meeting as it happens, with everything that an attendee can take part in.
class LiveShow : public Show
{
public:
    LiveShow(Server &server, const Options &options);

private:
    void rewind() override;
    void startShare(std::chrono::milliseconds startTime) override;
    void onCue(const QString &name, const Value &value) override;

    std::chrono::milliseconds m_sharePace;
    Moderator m_moderator;
    Poll m_poll;
};

} // namespace devserver
