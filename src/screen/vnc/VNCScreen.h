#pragma once

#include "platform/device/Clock.h"
#include "platform/device/Disposal.h"
#include "screen/vnc/VNCCursor.h"

#include <QImage>
#include <QObject>

#include <vector>

/// The picture of a shared screen and the pointer over it. Drawing goes to a back image, clipped to it, and
/// reaches the front image at the end of an update, so that half an update is never seen. Every image is
/// made, and made writable, with a check: where there is no memory for it, `std::bad_alloc` is thrown.
///
/// A new size costs no more than what is drawn at it: the back image's rows are made white, or taken from the
/// front image, only as drawing reaches them, and at the end of the update that changed the size the back
/// image becomes the front one whole.
class VNCScreen : public QObject
{
    Q_OBJECT

public:
    VNCScreen(Clock &clock, QSize size);

    /// The front image, without the pointer.
    const QImage &screenData() const { return m_screenData; }
    const VNCCursor &cursor() const { return m_cursor; }
    /// The frame's size, which the front image takes at the end of the update.
    QSize size() const { return m_doubleBuffer.size(); }

    /// A new size leaves the picture white until it is drawn again. Going back to the size that the frame had
    /// before, in the same update, makes no new image.
    void resize(QSize size);
    /// Leaves the picture white, as a new size does, without writing it yet.
    void blank();
    /// Makes about `pixels` of the rows that showing the update must make first, white or the front image's,
    /// so that a reader can spread them over several turns; gives how many it made, none once all are.
    qint64 prepareSomeRowsToShow(qint64 pixels);
    /// Shows what has been drawn since the last call.
    void unlockImage();
    /// While held, the periodic refresh shows nothing, so that an update that is drawn over several turns of
    /// the event loop is never seen half drawn.
    void holdRefresh(bool held) { m_refreshHeld = held; }

    /// `pixels` has 32 bits a pixel; its alpha is ignored.
    void updateRectangle(const QRect &rectangle, const QImage &pixels);
    void updateRectangleBitmapData(QPoint point, const QImage &image);
    void fillRectangle(const QRect &rectangle, QRgb colour);
    void copyRectangle(const QRect &rectangle, QPoint source);

    /// Someone who controls the screen gets its pointer's shape on their own. An attendee only watches.
    void setCursorMode(bool useRemoteCursor, bool isControlling);
    void changeCursorShape(const QImage &image, QPoint hotSpot);
    /// The pointer is hidden on the frame's edges, where the sender parks it when it has left the shared
    /// area.
    void moveCursorTo(QPoint position);

signals:
    /// The front image has another size.
    void resized();
    /// The cursor has another shape or mode.
    void cursorRestyled();
    /// `area` looks different now.
    void changed(const QRect &area);

private:
    /// The columns of one row in which the back image may differ from the front image.
    struct DirtySpan
    {
        int begin = std::numeric_limits<int>::max();
        int end = 0;
    };

    /// What a row of the back image holds before it is drawn in.
    enum class RowContent : char {
        Drawn,
        /// Made white by a new size.
        White,
        /// The front image's row, since the back image became the front one.
        Front,
    };

    /// Makes the rows of `area` hold what they show, before drawing reaches them; `overwritten` where the
    /// drawing writes every pixel of the area.
    void prepareRows(const QRect &area, bool overwritten = false);
    void markDirty(const QRect &area);
    /// At the end of an update that changed the size or left the picture white, the back image becomes the
    /// front one.
    void showNewSize();
    /// Shows what an update whose end is slow to come has drawn so far.
    void refresh();
    void announceCursorChange(const QRect &oldBounds);

    QImage m_screenData;
    QImage m_doubleBuffer;
    /// The back image of the size before the last, kept until the update ends, so that a sender who flips
    /// between two sizes costs a white frame for each flip and never a new one.
    QImage m_previousBuffer;
    std::vector<RowContent> m_rowContents;
    std::vector<DirtySpan> m_dirtySpans;
    QRect m_dirtyBounds;
    std::vector<QRect> m_dirtyAreas;
    VNCCursor m_cursor;
    Timer m_refreshTimer;
    bool m_refreshHeld = false;
    /// The back image has been made anew since it was last shown, by a new size or a blank, so that it
    /// becomes the front one whole; every change of size comes by way of `resize`.
    bool m_isNewPicture = false;
    Disposal m_disposal;
};
