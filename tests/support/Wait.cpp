/*
 * Runs the event loop by hand. Both functions also send the deferred deletions themselves, since
 * processEvents() leaves those pending when no event loop is running.
 */
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    // Wakes the loop for conditions that other threads and processes fulfil.
    QTimer poll;
    poll.start(2ms);
    // The condition is asked before the deadline, so one that already holds succeeds without any
    // event being handled.
    for (const QDeadlineTimer deadline(limit); !condition();) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
