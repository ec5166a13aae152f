#include "screen/ScreenItem.h"

#include "screen/vnc/VNCScreen.h"

ScreenItem::ScreenItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
    // A desktop is often shown at a third of its size, where plain filtering drops whole strokes of text.
    setMipmap(true);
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
        m_screen->paint(*painter);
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
        connect(m_screen, &VNCScreen::changed, this, [this](const QRect &area) { update(area); });
    }
    followSize();
}

void ScreenItem::followSize()
{
    const QSize size = m_screen ? m_screen->size() : QSize(0, 0);
    setImplicitSize(size.width(), size.height());
    update();
}
