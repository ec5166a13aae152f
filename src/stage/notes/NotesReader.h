#pragma once

#include "platform/device/OrderedWorker.h"
#include "platform/device/WebPage.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

/// Turns the notes as they are stored, packed and in the compact markup, into the page that shows them, on a
/// thread of its own: unpacking and walking the markup cost in proportion to what a few kilobytes of packed
/// notes unpack to, megabytes, and the window stays live meanwhile.
///
/// One set of notes is read at a time, and the pages come back in the order asked.
class NotesReader
{
public:
    /// Made ready to be shown, so that the window only sets it. "-" for notes that cannot be unpacked or
    /// read; nothing for those that make no page, which leave the page shown before.
    using Page = std::optional<WebPage::StaticHtml>;
    using Handler = std::function<void(const Page &page)>;

    NotesReader();
    /// Waits for the notes being read, and drops the page that they make.
    ~NotesReader();
    Q_DISABLE_COPY_MOVE(NotesReader)

    /// The handler is called on this thread, in a later turn of its event loop.
    void read(const QByteArray &packed, Handler handler);
    bool isReading() const { return !m_unanswered.empty(); }

    /// The reading itself, on the calling thread.
    static Page pageOf(const QByteArray &packed);

private:
    OrderedWorker m_worker;
    /// Oldest first, as the pages come back.
    std::deque<OrderedWorker::Ticket> m_unanswered;
};
