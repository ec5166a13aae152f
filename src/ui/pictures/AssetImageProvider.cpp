/*
 * Writes a picture's options into its URL and, when QML asks for the picture, splits them off the
 * id and applies them.
 */
#include "ui/pictures/AssetImageProvider.h"

#include "common/Assets.h"

#include <QPainter>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

AssetImageProvider::AssetImageProvider()
    : QQuickImageProvider(Image)
{
}

QString AssetImageProvider::url(const QString &name, const QColor &tint)
{
    const QString plain = u"image://%1/%2"_s.arg(ID, name);
    // An opaque red is written as ffff0000.
    return tint.alpha() > 0 ? plain + u"?tint="_s + QString::number(tint.rgba(), 16) : plain;
}

QString AssetImageProvider::urlAtHeight(const QString &name, int height)
{
    return url(name, Qt::transparent) + u"?height="_s + QString::number(height);
}

QImage AssetImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QUrlQuery query(id.section(u'?', 1));
    const int height = query.queryItemValue(u"height"_s).toInt();
    // A positive height in the query wins over the size QML asks for; a missing or unreadable one
    // counts as 0.
    QImage image = Assets::image(id.section(u'?', 0, 0), height > 0 ? QSize(0, height) : requestedSize);
    if (!image.isNull() && query.hasQueryItem(u"tint"_s)) {
        QPainter painter(&image);
        // SourceIn multiplies the fill's alpha by the picture's, so transparent pixels stay
        // transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor::fromRgba(query.queryItemValue(u"tint"_s).toUInt(nullptr, 16)));
    }
    *size = image.size();
    return image;
}
