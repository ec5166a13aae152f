#include "screen/ScreenItem.h"

#include "screen/PaintedTileNode.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/vnc/VNCScreen.h"

#include <QCursor>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QThread>

#include <algorithm>
#include <new>
#include <utility>

namespace {

/// Small enough that a pointer's move or a typed word repaints little, large enough that a whole frame of
/// 1920 x 1080 makes some 130 nodes.
constexpr int TILE_SIZE = 128;
/// Scaling spreads a pixel into its neighbours, on both sides of it, and so does the smoothed pointer.
constexpr QMargins SPREAD(1, 1, 1, 1);
/// The frame's pixels that one turn reads to scale a new size's picture, some 4 ms of work: a larger frame's
/// picture is made over several turns, so that the window stays live. Four full-HD frames take one turn.
constexpr qint64 SCALING_SLICE = 8 * 1024 * 1024;

} // namespace

ScreenItem::ScreenItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // An item made in its window's scene has been told so before it was a screen item.
    followWindow(window());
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
    m_root = nullptr;
    if (!m_screen || size().toSize().isEmpty()) {
        delete oldNode;
        m_layoutStale = true;
        m_next = {};
        return nullptr;
    }
    QSGNode *root = oldNode;
    bool scaledAhead = false;
    if (!root || m_layoutStale || drawingOfScene() != m_drawing) {
        try {
            // The tiles go on showing the old picture until the new one is whole.
            if (!scaleNextSlice()) {
                goOnScalingLater();
                m_root = root;
                return root;
            }
            delete std::exchange(root, nullptr);
            scaledAhead = !m_next.isNull();
            layOutTiles();
        } catch (const std::bad_alloc &) {
            // Nothing is shown until the next change finds the memory.
            delete root;
            m_layoutStale = true;
            m_next = {};
            return nullptr;
        }
        root = new QSGNode;
    }
    refreshStaleTiles(*root, /*scale*/ !scaledAhead);
    m_root = root;
    return root;
}

void ScreenItem::refreshStaleTiles(QSGNode &root, bool scale)
{
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        if (m_stale[i].isEmpty()) {
            continue;
        }
        try {
            refreshTile(i, root, scale);
        } catch (const std::bad_alloc &) {
            // The tile goes on showing what it did until its next change.
            continue;
        }
    }
}

bool ScreenItem::scaleNextSlice()
{
    const QSize itemSize = size().toSize();
    const QSize frameSize = m_screen->screenData().size();
    if (frameSize == itemSize || pixels::area(frameSize) <= SCALING_SLICE) {
        m_next = {};
        return true;
    }
    if (m_next.size() != itemSize || m_scaler.from() != frameSize || m_scaler.to() != itemSize) {
        m_next = {};
        m_next = pixels::make(itemSize, QImage::Format_RGB32);
        m_scaler = PictureScaler(frameSize, itemSize);
        m_nextStale = m_next.rect();
    }
    const auto rows =
        static_cast<int>(std::max<qint64>(1, SCALING_SLICE * itemSize.height() / pixels::area(frameSize)));
    const QRect slice(m_nextStale.topLeft(),
                      QSize(m_nextStale.width(), std::min(rows, m_nextStale.height())));
    m_scaler.scale(m_screen->screenData(), slice, m_next, slice.topLeft());
    m_nextStale.setTop(slice.bottom() + 1);
    return m_nextStale.isEmpty();
}

void ScreenItem::goOnScalingLater()
{
    // The scene may be drawn on a thread of its own, which must not mark the item changed.
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
}

void ScreenItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_layoutStale = true;
        update();
    }
}

void ScreenItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange) {
        return;
    }
    followWindow(value.window);
}

void ScreenItem::followWindow(QQuickWindow *window)
{
    // The nodes die with the old window's scene.
    m_root = nullptr;
    for (const QMetaObject::Connection &connection : std::exchange(m_windowConnections, {})) {
        disconnect(connection);
    }
    if (window) {
        // Both come on the thread that draws the scene, while this one waits.
        m_windowConnections = {
            connect(window, &QQuickWindow::beforeSynchronizing, this, &ScreenItem::refreshAsTheSceneSyncs,
                    Qt::DirectConnection),
            connect(
                window, &QQuickWindow::sceneGraphInvalidated, this, [this] { m_root = nullptr; },
                Qt::DirectConnection),
        };
    }
}

void ScreenItem::releaseResources()
{
    m_root = nullptr;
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
    if (m_layoutStale && m_next.isNull()) {
        update();
        return;
    }
    const QRect area = frameToItem().mapRect(QRectF(frameArea)).toAlignedRect() + SPREAD;
    if (!m_next.isNull()) {
        // What the change touched is scaled again, also where a slice has scaled it already.
        const QRect changed = area & m_next.rect();
        m_nextStale = m_nextStale.isEmpty() ? changed : m_nextStale | changed;
    }
    if (m_layoutStale) {
        update();
        return;
    }
    const int rows = static_cast<int>(m_tiles.size()) / std::max(m_columns, 1);
    const int lastColumn = std::min(area.right() / TILE_SIZE, m_columns - 1);
    const int lastRow = std::min(area.bottom() / TILE_SIZE, rows - 1);
    for (int row = std::max(area.top() / TILE_SIZE, 0); row <= lastRow; ++row) {
        for (int column = std::max(area.left() / TILE_SIZE, 0); column <= lastColumn; ++column) {
            const int index = row * m_columns + column;
            m_stale[static_cast<size_t>(index)] |= area & m_tiles[static_cast<size_t>(index)];
        }
    }
    // Qt Quick sends a hover event through the whole scene before each frame in which an item is marked
    // changed, in case one has come under the resting pointer. A new picture moves nothing: where the tiles
    // have their nodes, the window is only asked for a frame, and the tiles are brought up to date as the
    // scene synchronises, with the item unmarked.
    if (m_root && window() && !m_windowConnections.empty()) {
        window()->update();
    } else {
        update();
    }
}

void ScreenItem::refreshAsTheSceneSyncs()
{
    // Otherwise the item is marked changed, and its own update of the nodes does it.
    if (QSGNode *root = m_root; root && !m_layoutStale && m_next.isNull()) {
        refreshStaleTiles(*root, /*scale*/ true);
    }
}

ScreenItem::Drawing ScreenItem::drawingOfScene() const
{
    // A scene drawn on a thread of its own could read the pictures while they change.
    const bool painted = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
                         && QThread::currentThread() == thread();
    return painted ? Drawing::Painted : Drawing::Textured;
}

void ScreenItem::layOutTiles()
{
    const QSize itemSize = size().toSize();
    const QSize frameSize = m_screen->screenData().size();
    m_layoutStale = true;
    m_scaled = std::exchange(m_next, {});
    if (frameSize != itemSize && m_scaled.isNull()) {
        m_scaled = pixels::make(itemSize, QImage::Format_RGB32);
        if (m_scaler.from() != frameSize || m_scaler.to() != itemSize) {
            m_scaler = PictureScaler(frameSize, itemSize);
        }
    }
    m_tiles.clear();
    for (int y = 0; y < itemSize.height(); y += TILE_SIZE) {
        for (int x = 0; x < itemSize.width(); x += TILE_SIZE) {
            m_tiles.emplace_back(x, y, std::min(TILE_SIZE, itemSize.width() - x),
                                 std::min(TILE_SIZE, itemSize.height() - y));
        }
    }
    m_columns = (itemSize.width() + TILE_SIZE - 1) / TILE_SIZE;
    m_nodes.assign(m_tiles.size(), nullptr);
    m_stale = m_tiles;
    m_drawing = drawingOfScene();
    m_layoutStale = false;
}

void ScreenItem::refreshTile(size_t index, QSGNode &root, bool scale)
{
    const QRect &tile = m_tiles[index];
    const QRect area = std::exchange(m_stale[index], {});
    if (scale && !m_scaled.isNull()) {
        m_scaler.scale(m_screen->screenData(), area, m_scaled, area.topLeft());
    }
    if (m_drawing == Drawing::Painted) {
        nodeOf(index, root).markDirty(QSGNode::DirtyMaterial);
        return;
    }
    // Made before the node, so that a node never goes without a texture.
    const QImage picture = copyOfTile(tile);
    auto &imageNode = static_cast<QSGImageNode &>(nodeOf(index, root));
    imageNode.setTexture(window()->createTextureFromImage(picture));
    imageNode.setSourceRect(QRectF(QPointF(), picture.size()));
}

QSGNode &ScreenItem::nodeOf(size_t index, QSGNode &root)
{
    QSGNode *&node = m_nodes[index];
    if (node) {
        return *node;
    }
    const QRect &tile = m_tiles[index];
    if (m_drawing == Drawing::Painted) {
        // The node asks the item only while the item lives.
        node = new PaintedTileNode(
            *this, tile, [this](QPainter &painter, const QRect &part) { paintTile(painter, part); });
    } else {
        QSGImageNode *imageNode = window()->createImageNode();
        imageNode->setOwnsTexture(true);
        imageNode->setFiltering(QSGTexture::Nearest);
        imageNode->setRect(tile);
        node = imageNode;
    }
    root.appendChildNode(node);
    return *node;
}

void ScreenItem::paintTile(QPainter &painter, const QRect &tile) const
{
    if (!m_screen) {
        return;
    }
    painter.drawImage(tile.topLeft(), m_scaled.isNull() ? m_screen->screenData() : m_scaled, tile);
    const VNCCursor &cursor = m_screen->cursor();
    if (cursor.bounds().isEmpty()
        || !(frameToItem().mapRect(QRectF(cursor.bounds())).toAlignedRect() + SPREAD).intersects(tile)) {
        return;
    }
    painter.save();
    painter.setClipRect(tile, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(frameToItem(), /*combine*/ true);
    cursor.paint(painter);
    painter.restore();
}

QImage ScreenItem::copyOfTile(const QRect &tile) const
{
    QImage picture = pixels::make(tile.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.translate(-tile.topLeft());
    paintTile(painter, tile);
    return picture;
}

QTransform ScreenItem::frameToItem() const
{
    const QSize frameSize = m_screen->screenData().size();
    return QTransform::fromScale(width() / frameSize.width(), height() / frameSize.height());
}
