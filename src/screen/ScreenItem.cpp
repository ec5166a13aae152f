#include "screen/ScreenItem.h"

#include "screen/vnc/VNCScreen.h"

#include <QCursor>
#include <QPainter>

ScreenItem::ScreenItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
}

void ScreenItem::setViewer(ImageViewerComponent *viewer)
{
    if (m_viewer) {
        disconnect(&m_viewer->vnc(), nullptr, this, nullptr);
    }
    m_viewer = viewer;
    if (viewer) {
        connect(&viewer->vnc(), &VNCClient::screenChanged, this, &ScreenItem::followScreen);
    }
    followScreen();
    emit viewerChanged();
}

void ScreenItem::paint(QPainter *painter)
{
    if (m_screen) {
        painter->drawImage(0, 0, picture());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setTransform(frameToItem(), /*combine*/ true);
        m_screen->cursor().paint(*painter);
    }
}

void ScreenItem::followScreen()
{
    if (m_screen) {
        m_screen->disconnect(this);
    }
    m_screen = m_viewer ? m_viewer->vnc().screen() : nullptr;
    if (m_screen) {
        connect(m_screen, &VNCScreen::resized, this, &ScreenItem::followSize);
        connect(m_screen, &VNCScreen::changed, this, &ScreenItem::repaint);
        connect(m_screen, &VNCScreen::cursorRestyled, this, &ScreenItem::followCursor);
    }
    followSize();
    followCursor();
}

void ScreenItem::followSize()
{
    const QSize size = m_screen ? m_screen->size() : QSize(0, 0);
    setImplicitSize(size.width(), size.height());
    update();
}

void ScreenItem::followCursor()
{
    if (m_screen && m_screen->cursor().usesNativeCursor()) {
        const VNCCursor &remote = m_screen->cursor();
        setCursor(QCursor(QPixmap::fromImage(remote.shape()), remote.hotSpot().x(), remote.hotSpot().y()));
    } else {
        unsetCursor();
    }
}

void ScreenItem::repaint(const QRect &frameArea)
{
    // Smoothing spreads a pixel into its neighbours, on both sides of the scaling.
    constexpr QMargins SPREAD(1, 1, 1, 1);
    update(frameToItem().mapRect(QRectF(frameArea + SPREAD)).toAlignedRect() + SPREAD);
}

QTransform ScreenItem::frameToItem() const
{
    return QTransform::fromScale(width() / m_screen->size().width(), height() / m_screen->size().height());
}

/// A desktop is often shown at a third of its size, where a texture's filtering drops whole strokes of text
/// or blurs them. So the picture is scaled here, by averaging.
const QImage &ScreenItem::picture()
{
    const QImage &frame = m_screen->screenData();
    const QSize wanted = size().toSize();
    if (frame.size() == wanted) {
        return frame;
    }
    if (m_scaledFrom != frame.cacheKey() || m_scaledPicture.size() != wanted) {
        m_scaledPicture = frame.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledFrom = frame.cacheKey();
    }
    return m_scaledPicture;
}
