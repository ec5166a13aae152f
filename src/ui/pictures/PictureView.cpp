/*
 * Scales the image to the item on each paint and fills a rounded rectangle with it as a brush,
 * which is how the radius cuts its corners.
 */
#include "ui/pictures/PictureView.h"

#include <QPainter>

PictureView::PictureView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &PictureView::lookChanged, this, [this] { update(); });
}

void PictureView::setImage(const QImage &image)
{
    m_image = image;
    setImplicitSize(image.width(), image.height());
    update();
    emit imageChanged();
}

void PictureView::paint(QPainter *painter)
{
    if (isEmpty()) {
        return;
    }
    // The painter's own scaling skips pixels when it shrinks a picture by much.
    const QImage scaled =
        m_image.scaled(size().toSize(), m_cropped ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio,
                       Qt::SmoothTransformation);
    const int left = m_leftAligned ? 0 : qRound((width() - scaled.width()) / 2);
    // Cropped, a 200 x 100 picture in a 100 x 100 item starts at -50, and the rectangle below
    // shows its middle.
    const QRectF place(QPoint(left, qRound((height() - scaled.height()) / 2)), scaled.size());
    painter->setPen(Qt::NoPen);
    painter->setBrush(scaled);
    // Without this the brush would start at the item's corner, not at the picture's.
    painter->setBrushOrigin(place.topLeft());
    painter->drawRoundedRect(place & boundingRect(), m_radius, m_radius);
}
