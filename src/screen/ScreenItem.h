#pragma once

#include "screen/ImageViewerComponent.h"

#include <QPointer>
#include <QQuickPaintedItem>

/// Shows a viewer's current screen with its pointer. The item has the frame's size; its `scale` fits it.
/// Only what has changed is painted again.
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

    QPointer<ImageViewerComponent> m_viewer;
    QPointer<VNCScreen> m_screen;
};
