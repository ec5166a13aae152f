#include "screen/vnc/VNCScreen.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

/// Shows the drawing of an update whose end is slow to come.
constexpr std::chrono::seconds SCREEN_REFRESH_INTERVAL{1};

} // namespace

VNCScreen::VNCScreen(Clock &clock, QSize size)
    : m_refreshTimer(clock, SCREEN_REFRESH_INTERVAL, Timer::Mode::Repeating, [this] {
        if (!m_refreshHeld) {
            unlockImage();
        }
    })
{
    resize(size);
    m_refreshTimer.start();
}

void VNCScreen::resize(QSize size)
{
    if (size == this->size()) {
        return;
    }
    // Both images share their memory until the first drawing is shown.
    m_doubleBuffer = QImage();
    m_screenData = QImage();
    m_doubleBuffer = pixels::make(size, QImage::Format_RGB32);
    m_doubleBuffer.fill(Qt::white);
    m_screenData = m_doubleBuffer;
    m_dirtySpans.assign(size.height(), {});
    m_dirtyBounds = {};
    emit resized();
}

void VNCScreen::unlockImage()
{
    const QRect area = std::exchange(m_dirtyBounds, {});
    if (area.isEmpty()) {
        return;
    }
    // Rows of 32-bit pixels are never padded; taking each row by itself would check the sharing every time.
    const QRgb *back = pixels::all(std::as_const(m_doubleBuffer)).data();
    QRgb *front = pixels::all(m_screenData).data();
    const qsizetype width = m_screenData.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto [begin, end] = std::exchange(m_dirtySpans[y], {});
        if (begin < end) {
            std::copy_n(back + y * width + begin, end - begin, front + y * width + begin);
        }
    }
    emit changed(area);
}

void VNCScreen::updateRectangle(const QRect &rectangle, const QImage &pixels)
{
    const QRect area = pixels::clipped(rectangle, m_doubleBuffer);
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
    pixels::fill(m_doubleBuffer, rectangle, colour);
    markDirty(pixels::clipped(rectangle, m_doubleBuffer));
}

void VNCScreen::copyRectangle(const QRect &rectangle, QPoint source)
{
    const QPoint toSource = source - rectangle.topLeft();
    const QRect area =
        pixels::clipped(rectangle, m_doubleBuffer) & m_doubleBuffer.rect().translated(-toSource);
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
    m_cursor.setVisible(m_screenData.rect().contains(position, /*proper*/ true));
    if (m_cursor.bounds() != oldBounds) {
        announceCursorChange(oldBounds);
    }
}

void VNCScreen::markDirty(const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        DirtySpan &span = m_dirtySpans[y];
        span.begin = std::min(span.begin, area.left());
        span.end = std::max(span.end, area.right() + 1);
    }
    m_dirtyBounds |= area;
}

void VNCScreen::announceCursorChange(const QRect &oldBounds)
{
    if (const QRect area = pixels::clipped(oldBounds | m_cursor.bounds(), m_screenData); !area.isEmpty()) {
        emit changed(area);
    }
}
