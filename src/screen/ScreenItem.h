#pragma once

#include "screen/ImageViewerComponent.h"
#include "screen/PictureScaler.h"

#include <QPointer>
#include <QQuickItem>
#include <QSGImageNode>

#include <vector>

/// Shows a viewer's current screen with its pointer, stretched over the item. Its implicit size is the
/// frame's.
///
/// The item is a grid of tiles, each a texture of its own at the item's size, so that an update uploads and
/// repaints only the tiles that it touches, and scales only what it changed in them. A tile is made from the
/// screen's front image while the scene waits for it, so it never shows half an update.
class ScreenItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ImageViewerComponent *viewer READ viewer WRITE setViewer NOTIFY viewerChanged)

public:
    explicit ScreenItem(QQuickItem *parent = nullptr);

    ImageViewerComponent *viewer() const { return m_viewer; }
    void setViewer(ImageViewerComponent *viewer);

signals:
    void viewerChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void followScreen();
    void followSize();
    void followCursor();
    void repaint(const QRect &frameArea);
    void layOutTiles();
    /// Brings the picture of tile `index` up to date with the front image where it is stale.
    void refreshTile(size_t index);
    QTransform frameToItem() const;

    QPointer<ImageViewerComponent> m_viewer;
    QPointer<VNCScreen> m_screen;
    /// The item's pixels that each tile shows, row by row.
    std::vector<QRect> m_tiles;
    int m_columns = 0;
    /// The scene's node of each tile, none until it first has a picture.
    std::vector<QSGImageNode *> m_nodes;
    /// Each tile's picture, with the pointer drawn in: what its texture was last made of.
    std::vector<QImage> m_pictures;
    /// The part of each tile whose picture no longer shows what the front image does; empty where it does.
    std::vector<QRect> m_stale;
    /// The tiles no longer fit the item or the frame.
    bool m_layoutStale = true;
    PictureScaler m_scaler;
};
