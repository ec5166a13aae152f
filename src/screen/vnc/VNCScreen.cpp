#include "screen/vnc/VNCScreen.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

/// Shows the drawing of an update whose end is slow to come.
constexpr std::chrono::seconds SCREEN_REFRESH_INTERVAL{1};
/// The changed areas that an update tells of one by one, so that the display redraws little around small
/// ones far apart. An update of a recorded share has some 16 rectangles; past this many, their bounds go as
/// one.
constexpr size_t MAX_CHANGED_AREAS = 64;

/// Whether `next` lies within `area`, or right above or below it with the same columns: then both are one
/// rectangle, and no more than both.
bool extendsWithoutGrowing(const QRect &area, const QRect &next)
{
    return area.contains(next)
           || (next.left() == area.left() && next.width() == area.width()
               && (next.top() == area.bottom() + 1 || next.bottom() + 1 == area.top()));
}

QImage whiteImage(QSize size)
{
    QImage image = pixels::make(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// Writing to an image that shares its memory makes Qt copy it, and where the copy finds no memory the image
/// becomes null. The back image is never shared; the front image is, with whoever has taken it.
void makeWritable(QImage &image)
{
    if (!image.isNull() && !image.isDetached() && image.bits() == nullptr) {
        throw std::bad_alloc();
    }
}

} // namespace

VNCScreen::VNCScreen(Clock &clock, QSize size)
    : m_screenData(whiteImage(size))
    , m_doubleBuffer(whiteImage(size))
    , m_rowContents(size.height(), RowContent::Drawn)
    , m_dirtySpans(size.height())
    , m_refreshTimer(clock, SCREEN_REFRESH_INTERVAL, Timer::Mode::Repeating, [this] { refresh(); })
{
    m_refreshTimer.start();
}

void VNCScreen::resize(QSize size)
{
    if (size == this->size()) {
        return;
    }
    QImage buffer = std::exchange(m_previousBuffer, {});
    if (buffer.size() != size) {
        pixels::letGo(buffer, m_disposal);
        buffer = pixels::make(size, QImage::Format_RGB32);
    }
    m_previousBuffer = std::exchange(m_doubleBuffer, std::move(buffer));
    m_rowContents.assign(size.height(), RowContent::White);
    m_isNewPicture = true;
    m_dirtySpans.assign(size.height(), {});
    m_dirtyBounds = {};
    m_dirtyAreas.clear();
    markDirty(m_doubleBuffer.rect());
}

void VNCScreen::blank()
{
    m_rowContents.assign(m_rowContents.size(), RowContent::White);
    m_isNewPicture = true;
    markDirty(m_doubleBuffer.rect());
}

qint64 VNCScreen::prepareSomeRowsToShow(qint64 pixels)
{
    const QRect area = m_isNewPicture ? m_doubleBuffer.rect() : m_dirtyBounds;
    const qint64 width = m_doubleBuffer.width();
    qint64 made = 0;
    for (int y = area.top(); y <= area.bottom() && made < pixels; ++y) {
        if (m_rowContents[y] != RowContent::Drawn) {
            prepareRows(QRect(0, y, m_doubleBuffer.width(), 1));
            made += width;
        }
    }
    return made;
}

void VNCScreen::unlockImage()
{
    pixels::letGo(m_previousBuffer, m_disposal);
    if (m_dirtyBounds.isEmpty()) {
        return;
    }
    const bool resized = m_screenData.size() != size();
    const std::vector<QRect> changedAreas = std::exchange(m_dirtyAreas, {});
    if (m_isNewPicture) {
        showNewSize();
    } else {
        makeWritable(m_screenData);
        const QRect area = std::exchange(m_dirtyBounds, {});
        // A flip back to the front image's size leaves rows that nothing has drawn since.
        prepareRows(area);
        // Rows of 32-bit pixels are never padded; taking each row by itself would check the sharing every
        // time.
        const QRgb *back = pixels::all(std::as_const(m_doubleBuffer)).data();
        QRgb *front = pixels::all(m_screenData).data();
        const qsizetype width = m_screenData.width();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto [begin, end] = std::exchange(m_dirtySpans[y], {});
            if (begin < end) {
                std::copy_n(back + y * width + begin, end - begin, front + y * width + begin);
            }
        }
    }
    if (resized) {
        emit this->resized();
    }
    for (const QRect &changedArea : changedAreas) {
        emit changed(changedArea);
    }
}

void VNCScreen::showNewSize()
{
    // Made before anything else changes, so that a frame with no memory for it leaves the picture that was
    // shown, and the update to be shown again. A picture of the same size, left white, hands its front image
    // on to be drawn in next: a new one, and freeing the old, would each cost a pass over all its memory.
    QImage nextBack = m_screenData.size() == size() ? QImage() : pixels::make(size(), QImage::Format_RGB32);
    prepareRows(m_doubleBuffer.rect());
    QImage oldFront = std::exchange(m_screenData, std::exchange(m_doubleBuffer, std::move(nextBack)));
    if (m_doubleBuffer.isNull()) {
        m_doubleBuffer = std::move(oldFront);
    }
    pixels::letGo(oldFront, m_disposal);
    m_rowContents.assign(m_rowContents.size(), RowContent::Front);
    m_dirtySpans.assign(m_dirtySpans.size(), {});
    m_dirtyBounds = {};
    m_isNewPicture = false;
}

void VNCScreen::refresh()
{
    if (m_refreshHeld) {
        return;
    }
    try {
        unlockImage();
    } catch (const std::bad_alloc &) {
        // What is drawn is shown by the end of the next update, which fails its message if it finds no
        // memory.
    }
}

void VNCScreen::updateRectangle(const QRect &rectangle, const QImage &pixels)
{
    const QRect area = pixels::clipped(rectangle, m_doubleBuffer);
    prepareRows(area, /*overwritten*/ true);
    const QPoint source = area.topLeft() - rectangle.topLeft();
    const bool opaque = pixels.format() == QImage::Format_RGB32;
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *from = pixels::row(pixels, source.y() + y) + source.x();
        QRgb *to = pixels::row(m_doubleBuffer, area.top() + y) + area.left();
        if (opaque) {
            std::copy_n(from, area.width(), to);
        } else {
            std::transform(from, from + area.width(), to,
                           [](QRgb pixel) { return pixel | pixels::OPAQUE_ALPHA; });
        }
    }
    markDirty(area);
}

void VNCScreen::updateRectangleBitmapData(QPoint point, const QImage &image)
{
    const QImage converted = image.convertToFormat(QImage::Format_RGB32);
    updateRectangle({point, converted.size()}, converted);
}

void VNCScreen::fillRectangle(const QRect &rectangle, QRgb colour)
{
    const QRect area = pixels::clipped(rectangle, m_doubleBuffer);
    prepareRows(area, /*overwritten*/ true);
    pixels::fill(m_doubleBuffer, area, colour);
    markDirty(area);
}

void VNCScreen::copyRectangle(const QRect &rectangle, QPoint source)
{
    const QPoint toSource = source - rectangle.topLeft();
    const QRect area =
        pixels::clipped(rectangle, m_doubleBuffer) & m_doubleBuffer.rect().translated(-toSource);
    // The source first: the rows that it shares with the area must keep what they hold.
    prepareRows(area.translated(toSource));
    prepareRows(area, /*overwritten*/ true);
    for (int i = 0; i < area.height(); ++i) {
        // Where the areas overlap, each row must be read before it is overwritten.
        const int y = toSource.y() < 0 ? area.bottom() - i : area.top() + i;
        std::memmove(pixels::row(m_doubleBuffer, y) + area.left(),
                     pixels::row(std::as_const(m_doubleBuffer), y + toSource.y()) + area.left()
                         + toSource.x(),
                     area.width() * sizeof(QRgb));
    }
    markDirty(area);
}

void VNCScreen::setCursorMode(bool useRemoteCursor, bool isControlling)
{
    const QRect oldBounds = m_cursor.bounds();
    m_cursor.setCursorMode(useRemoteCursor, isControlling);
    announceCursorChange(oldBounds);
    emit cursorRestyled();
}

void VNCScreen::changeCursorShape(const QImage &image, QPoint hotSpot)
{
    const QRect oldBounds = m_cursor.bounds();
    m_cursor.changeShape(image, hotSpot);
    announceCursorChange(oldBounds);
    emit cursorRestyled();
}

void VNCScreen::moveCursorTo(QPoint position)
{
    const QRect oldBounds = m_cursor.bounds();
    m_cursor.moveTo(position);
    m_cursor.setVisible(m_doubleBuffer.rect().contains(position, /*proper*/ true));
    if (m_cursor.bounds() != oldBounds) {
        announceCursorChange(oldBounds);
    }
}

void VNCScreen::prepareRows(const QRect &area, bool overwritten)
{
    // A row that drawing overwrites whole needs nothing first.
    const bool wholeRows = overwritten && area.left() == 0 && area.width() == m_doubleBuffer.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const RowContent content = std::exchange(m_rowContents[y], RowContent::Drawn);
        if (wholeRows || content == RowContent::Drawn) {
            continue;
        }
        if (content == RowContent::White) {
            std::fill_n(pixels::row(m_doubleBuffer, y), m_doubleBuffer.width(), QRgb{0xFFFFFFFF});
        } else {
            std::copy_n(pixels::row(std::as_const(m_screenData), y), m_doubleBuffer.width(),
                        pixels::row(m_doubleBuffer, y));
        }
    }
}

void VNCScreen::markDirty(const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        DirtySpan &span = m_dirtySpans[y];
        span.begin = std::min(span.begin, area.left());
        span.end = std::max(span.end, area.right() + 1);
    }
    if (area.isEmpty()) {
        return;
    }
    m_dirtyBounds |= area;
    if (!m_dirtyAreas.empty() && extendsWithoutGrowing(m_dirtyAreas.back(), area)) {
        // A large area is drawn a band at a time, and the display still hears of it as one; so too of a
        // sub-rectangle drawn on its own background.
        m_dirtyAreas.back() |= area;
    } else if (m_dirtyAreas.size() < MAX_CHANGED_AREAS) {
        m_dirtyAreas.push_back(area);
    } else {
        m_dirtyAreas = {m_dirtyBounds};
    }
}

void VNCScreen::announceCursorChange(const QRect &oldBounds)
{
    if (const QRect area = pixels::clipped(oldBounds | m_cursor.bounds(), m_screenData); !area.isEmpty()) {
        emit changed(area);
    }
}
