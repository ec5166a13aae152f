#pragma once

#include "screen/ImageViewerComponent.h"
#include "screen/PictureScaler.h"

#include <QPointer>
#include <QQuickItem>

#include <atomic>
#include <vector>

/// Shows a viewer's current screen with its pointer, stretched over the item. Its implicit size is the
/// frame's.
///
/// The item is a grid of tiles, each a node of its own at the item's size, so that an update repaints only
/// the tiles that it touches, and scales only what it changed in them. A tile shows the screen's front image,
/// or the item's own scaled picture of it, so it never shows half an update. Where the software renderer
/// draws the scene between two turns of the event loop, a tile is painted straight from that picture; else
/// each changed tile is copied into a texture of its own. Once its tiles have their nodes, a change asks the
/// window for a frame and the tiles are brought up to date as the scene synchronises, without the item being
/// marked changed. A new size's picture that costs more than a turn to scale is made over several turns,
/// while the tiles go on showing the old one.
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
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void releaseResources() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    /// How the scene takes a tile's pixels.
    enum class Drawing {
        Painted,
        Textured,
    };

    void followWindow(QQuickWindow *window);
    void followScreen();
    void followSize();
    void followCursor();
    void repaint(const QRect &frameArea);
    /// Brings the stale tiles up to date, where the item is not marked changed.
    void refreshAsTheSceneSyncs();
    void refreshStaleTiles(QSGNode &root, bool scale);
    Drawing drawingOfScene() const;
    void layOutTiles();
    /// Scales the next slice of the picture at a new size, where it costs more than one turn; true once the
    /// picture is whole, or where it is made in one turn with the tiles.
    bool scaleNextSlice();
    void goOnScalingLater();
    /// Brings tile `index` up to date with the front image where it is stale, scaling it unless its picture
    /// is scaled already.
    void refreshTile(size_t index, QSGNode &root, bool scale);
    /// The scene's node of tile `index`, made where it has none yet.
    QSGNode &nodeOf(size_t index, QSGNode &root);
    /// The item's pixels of `tile`, with the pointer, in item pixels.
    void paintTile(QPainter &painter, const QRect &tile) const;
    QImage copyOfTile(const QRect &tile) const;
    QTransform frameToItem() const;

    QPointer<ImageViewerComponent> m_viewer;
    QPointer<VNCScreen> m_screen;
    /// The item's pixels that each tile shows, row by row.
    std::vector<QRect> m_tiles;
    int m_columns = 0;
    /// The scene's node of each tile, none until it first shows something.
    std::vector<QSGNode *> m_nodes;
    /// The tiles' parent node while the scene has it: set as the scene synchronises, and read then and by the
    /// item.
    std::atomic<QSGNode *> m_root = nullptr;
    std::vector<QMetaObject::Connection> m_windowConnections;
    /// The part of each tile that no longer shows what the front image does; empty where it does.
    std::vector<QRect> m_stale;
    /// The front image at the item's size, where that is not the frame's; null where it is.
    QImage m_scaled;
    /// The picture at a new size that is being scaled over several turns, while the tiles show the old one;
    /// null where there is none.
    QImage m_next;
    /// The part of `m_next` still to be scaled.
    QRect m_nextStale;
    Drawing m_drawing = Drawing::Textured;
    /// The tiles no longer fit the item, the frame or the scene.
    bool m_layoutStale = true;
    PictureScaler m_scaler;
};
