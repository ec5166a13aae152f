#pragma once

#include "platform/playback/MediaStream.h"

#include <QPointer>
#include <QQuickItem>

/// Shows the pictures of a stream. Its implicit size is theirs, and `smooth` says how they are scaled.
/// While it is not visible, no picture is converted or drawn.
class VideoItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// Becomes null when the stream is destroyed.
    Q_PROPERTY(MediaStream *stream READ stream WRITE setStream NOTIFY streamChanged)
    /// Fits the picture into the item, centred. Otherwise it is stretched to fill the item.
    Q_PROPERTY(bool keepsProportions MEMBER m_keepsProportions NOTIFY keepsProportionsChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY hasPictureChanged)

public:
    explicit VideoItem(QQuickItem *parent = nullptr);

    MediaStream *stream() const { return m_stream; }
    void setStream(MediaStream *stream);
    bool hasPicture() const { return m_hasPicture; }

signals:
    void streamChanged();
    void keepsProportionsChanged();
    void hasPictureChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void onStreamReplaced();
    void onPictureChanged();
    QRectF pictureArea(QSizeF pictureSize) const;

    QPointer<MediaStream> m_stream;
    bool m_keepsProportions = false;
    bool m_hasPicture = false;
    /// The cache key of the picture that the node's texture holds.
    qint64 m_drawnPicture = 0;
};
