#pragma once

#include "devserver/demo/Show.h"

namespace devserver {

/// The meeting replayed from recorded streams. Its viewers can pause it, and its script makes it seek.
class RecordedShow : public Show
{
public:
    static constexpr int RECORD_ID = 77;

    RecordedShow(Server &server, const Options &options);

private:
    void rewind() override { seek({}); }
    void startShare(std::chrono::milliseconds startTime) override;
    void onCue(const QString &name, const Value &value) override;
    void updateJoinInfo() override;
    void seek(std::chrono::milliseconds position);
    void setPaused(bool paused);
};

} // namespace devserver
