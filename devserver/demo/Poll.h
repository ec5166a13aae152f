#pragma once

#include "devserver/Room.h"

namespace devserver {

/// A single-choice poll, in which the script's people and the attendees vote alike.
class Poll
{
public:
    explicit Poll(Room &room);

    /// `texts` are the question and then the choices.
    void open(const Value::List &texts);
    /// Choices count from 1. A voter's later vote replaces the earlier.
    void vote(const QString &voter, int choice);
    /// Voting goes on, so that a late vote is seen to count.
    void shareResults();
    void close();

private:
    void publishResults();

    SharedObject &m_state;
    qsizetype m_choiceCount = 0;
    QHash<QString, int> m_votes;
    bool m_sharesResults = false;
};

} // namespace devserver
