#include "screen/ScreenItem.h"

#include "screen/pixelformats/Pixels.h"
#include "screen/vnc/VNCScreen.h"

#include <QCursor>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <new>
#include <utility>

namespace {

/// Small enough that a pointer's move or a typed word uploads and repaints little, large enough that a whole
/// frame of 1920 x 1080 makes some 130 textures.
constexpr int TILE_SIZE = 128;
/// Scaling spreads a pixel into its neighbours, on both sides of it, and so does the smoothed pointer.
constexpr QMargins SPREAD(1, 1, 1, 1);

} // namespace

ScreenItem::ScreenItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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

QSGNode *ScreenItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData * /*data*/)
{
    if (!m_screen || size().toSize().isEmpty()) {
        delete oldNode;
        m_layoutStale = true;
        return nullptr;
    }
    QSGNode *root = oldNode;
    if (!root || m_layoutStale) {
        delete root;
        root = new QSGNode;
        layOutTiles();
    }
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        if (m_stale[i].isEmpty()) {
            continue;
        }
        try {
            refreshTile(i);
        } catch (const std::bad_alloc &) {
            // The tile goes on showing what it did until its next change.
            continue;
        }
        QSGImageNode *&node = m_nodes[i];
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Nearest);
            node->setRect(m_tiles[i]);
            root->appendChildNode(node);
        }
        node->setTexture(window()->createTextureFromImage(m_pictures[i]));
        node->setSourceRect(QRectF(QPointF(), m_pictures[i].size()));
    }
    return root;
}

void ScreenItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_layoutStale = true;
        update();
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
    const QSize size = m_screen ? m_screen->screenData().size() : QSize(0, 0);
    setImplicitSize(size.width(), size.height());
    m_layoutStale = true;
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
    update();
    if (m_layoutStale) {
        return;
    }
    const QRect area = frameToItem().mapRect(QRectF(frameArea)).toAlignedRect() + SPREAD;
    const int rows = static_cast<int>(m_tiles.size()) / std::max(m_columns, 1);
    const int lastColumn = std::min(area.right() / TILE_SIZE, m_columns - 1);
    const int lastRow = std::min(area.bottom() / TILE_SIZE, rows - 1);
    for (int row = std::max(area.top() / TILE_SIZE, 0); row <= lastRow; ++row) {
        for (int column = std::max(area.left() / TILE_SIZE, 0); column <= lastColumn; ++column) {
            const int index = row * m_columns + column;
            m_stale[static_cast<size_t>(index)] |= area & m_tiles[static_cast<size_t>(index)];
        }
    }
}

void ScreenItem::layOutTiles()
{
    const QSize itemSize = size().toSize();
    m_tiles.clear();
    for (int y = 0; y < itemSize.height(); y += TILE_SIZE) {
        for (int x = 0; x < itemSize.width(); x += TILE_SIZE) {
            m_tiles.emplace_back(x, y, std::min(TILE_SIZE, itemSize.width() - x),
                                 std::min(TILE_SIZE, itemSize.height() - y));
        }
    }
    m_columns = (itemSize.width() + TILE_SIZE - 1) / TILE_SIZE;
    m_nodes.assign(m_tiles.size(), nullptr);
    m_pictures.assign(m_tiles.size(), {});
    m_stale = m_tiles;
    const QSize frameSize = m_screen->screenData().size();
    if (frameSize != itemSize && (m_scaler.from() != frameSize || m_scaler.to() != itemSize)) {
        m_scaler = PictureScaler(frameSize, itemSize);
    }
    m_layoutStale = false;
}

void ScreenItem::refreshTile(size_t index)
{
    const QRect &tile = m_tiles[index];
    QImage &picture = m_pictures[index];
    QRect area = std::exchange(m_stale[index], {});
    const QImage &frame = m_screen->screenData();
    if (frame.size() == size().toSize()) {
        // Copying the whole tile costs about what copying the old one, which its texture still holds, would.
        picture = frame.copy(tile);
        area = tile;
    } else if (!picture.isDetached()) {
        // The texture may still hold the picture, which writing would copy.
        picture = picture.isNull() ? pixels::make(tile.size(), QImage::Format_RGB32) : picture.copy();
    }
    if (picture.isNull()) {
        m_stale[index] = tile;
        throw std::bad_alloc();
    }
    const QPoint at = area.topLeft() - tile.topLeft();
    if (frame.size() != size().toSize()) {
        m_scaler.scale(frame, area, picture, at);
    }
    const VNCCursor &cursor = m_screen->cursor();
    if (cursor.bounds().isEmpty()
        || !(frameToItem().mapRect(QRectF(cursor.bounds())).toAlignedRect() + SPREAD).intersects(area)) {
        return;
    }
    // Elsewhere in the tile the pointer is drawn already.
    QPainter painter(&picture);
    painter.setClipRect(QRect(at, area.size()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(-tile.topLeft());
    painter.setTransform(frameToItem(), /*combine*/ true);
    cursor.paint(painter);
}

QTransform ScreenItem::frameToItem() const
{
    const QSize frameSize = m_screen->screenData().size();
    return QTransform::fromScale(width() / frameSize.width(), height() / frameSize.height());
}
