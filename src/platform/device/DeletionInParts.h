#pragma once

#include "platform/device/Clock.h"

#include <QObject>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

/// Destroys objects of the window's thread a part a turn of the event loop, once nothing reaches them any
/// more: ten thousand users destroyed at once, with the freeing of their memory, hold the window for 6 to 11
/// milliseconds, more while the `Disposal`'s thread frees beside it. It outlives those who hand objects over,
/// so that what a room leaves goes after the room.
class DeletionInParts : public QObject
{
public:
    /// Destroying a user whose profile is freed elsewhere costs one to two microseconds, more while the
    /// `Disposal`'s thread frees beside it, so this many keep a turn within a sixth of a frame.
    static constexpr qsizetype MAX_DELETED_A_TURN = 1024;

    explicit DeletionInParts(Clock &clock)
        : m_clock(clock)
    {
    }

    /// Destroys the objects from the next turn on. Nothing may reach them meanwhile, and they must call
    /// nothing that their former owner held.
    template <typename Object>
    void take(std::vector<std::unique_ptr<Object>> &&objects)
    {
        const bool isDeleting = !m_objects.empty();
        m_objects.insert(m_objects.end(), std::make_move_iterator(objects.begin()),
                         std::make_move_iterator(objects.end()));
        if (!isDeleting && !m_objects.empty()) {
            askToDeleteSome();
        }
    }

    /// Objects still wait to be destroyed.
    bool isDeleting() const { return !m_objects.empty(); }

private:
    void askToDeleteSome()
    {
        m_clock.callLater(this, [this] { deleteSome(); });
    }

    void deleteSome()
    {
        const auto part = std::min<qsizetype>(std::ssize(m_objects), MAX_DELETED_A_TURN);
        m_objects.erase(m_objects.end() - part, m_objects.end());
        if (!m_objects.empty()) {
            askToDeleteSome();
        }
    }

    Clock &m_clock;
    std::vector<std::unique_ptr<QObject>> m_objects;
};
