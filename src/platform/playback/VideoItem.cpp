/*
 * Draws a stream's current picture as a textured node of the scene graph. A new picture, a new
 * stream, a resize or a changed property asks for an update; updatePaintNode() then fetches the
 * picture, uploads it unless the texture already holds it, and fits it into the item.
 */
#include "platform/playback/VideoItem.h"

#include <QQuickWindow>
#include <QSGImageNode>

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::smoothChanged, this, &QQuickItem::update);
    connect(this, &VideoItem::keepsProportionsChanged, this, &QQuickItem::update);
}

void VideoItem::setStream(MediaStream *stream)
{
    if (stream == m_stream) {
        return;
    }
    if (m_stream) {
        m_stream->disconnect(this);
    }
    m_stream = stream;
    if (stream) {
        connect(stream, &MediaStream::pictureChanged, this, &VideoItem::onPictureChanged);
        // The QPointer is already null when this signal comes, so the slot sees no stream and
        // clears the size.
        connect(stream, &QObject::destroyed, this, &VideoItem::onStreamReplaced);
    }
    onStreamReplaced();
}

QSGNode *VideoItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData * /*data*/)
{
    // The UI thread stands still during this call, so the stream can be asked from the render thread.
    const QImage picture = m_stream && isVisible() && !size().isEmpty() ? m_stream->picture() : QImage();
    if (picture.isNull()) {
        delete oldNode;
        return nullptr;
    }

    auto *node = oldNode ? static_cast<QSGImageNode *>(oldNode) : window()->createImageNode();
    // A resize keeps the texture and changes just the rectangle. A new node needs a texture even
    // if the key is unchanged, since the key outlives a deleted node.
    if (!oldNode || picture.cacheKey() != m_drawnPicture) {
        m_drawnPicture = picture.cacheKey();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(picture));
        node->setSourceRect(picture.rect());
    }
    node->setRect(pictureArea(picture.size()));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

void VideoItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

void VideoItem::onStreamReplaced()
{
    emit streamChanged();
    onPictureChanged();
}

void VideoItem::onPictureChanged()
{
    const QSize pictureSize = m_stream ? m_stream->pictureSize() : QSize(0, 0);
    setImplicitSize(pictureSize.width(), pictureSize.height());
    // Equal means out of date: the flag is set and the size empty, or the reverse.
    if (m_hasPicture == pictureSize.isEmpty()) {
        m_hasPicture = !m_hasPicture;
        emit hasPictureChanged();
    }
    if (isVisible()) {
        update();
    }
}

QRectF VideoItem::pictureArea(QSizeF pictureSize) const
{
    // Keeping proportions, a 640x480 picture in a 1280x720 item becomes 960x720 and starts 160
    // from the left edge.
    QRectF area({}, m_keepsProportions ? pictureSize.scaled(size(), Qt::KeepAspectRatio) : size());
    area.moveCenter(boundingRect().center());
    return area;
}
