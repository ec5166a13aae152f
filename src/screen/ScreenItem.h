#pragma once

#include "screen/ImageViewerComponent.h"

#include <QPointer>
#include <QQuickPaintedItem>

/// Shows a viewer's current screen with its pointer, stretched over the item. Its implicit size is the
/// frame's.
class ScreenItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ImageViewerComponent *viewer READ viewer WRITE setViewer NOTIFY viewerChanged)

public:
    explicit ScreenItem(QQuickItem *parent = nullptr);

    ImageViewerComponent *viewer() const { return m_viewer; }
    void setViewer(ImageViewerComponent *viewer);

    void paint(QPainter *painter) override;

signals:
    void viewerChanged();

private:
    void followScreen();
    void followSize();
    void followCursor();
    void repaint(const QRect &frameArea);
    QTransform frameToItem() const;
    const QImage &picture();

    QPointer<ImageViewerComponent> m_viewer;
    QPointer<VNCScreen> m_screen;
    QImage m_scaledPicture;
    /// The cache key of the front image as it was then.
    qint64 m_scaledFrom = 0;
};
