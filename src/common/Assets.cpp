/*
 * Finds pictures and sounds among the embedded resources by bare name, and renders the vector
 * pictures to a bitmap of the size asked for.
 */
#include "common/Assets.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

/// No screen needs more, and a size that comes from a layout gone wrong must not exhaust the memory.
constexpr int MAX_ASSET_SIDE = 4096;

QString assetPath(const QString &fileName)
{
    return u":/com/tarvosa/images/"_s + fileName;
}

QSize fittedAssetSize(QSize natural, QSize bounds)
{
    // With no bound at all the natural size is returned as it is, without the cap.
    if (bounds.width() <= 0 && bounds.height() <= 0) {
        return natural;
    }
    const auto limit = [](int side) { return side > 0 ? std::min(side, MAX_ASSET_SIDE) : MAX_ASSET_SIDE; };
    // A picture of 200 by 100 with bounds 100 by 0 becomes 100 by 50. One of 1000 by 2 in 100 by
    // 100 would round to a height of 0, so each side is kept at 1 or more.
    return natural.scaled(limit(bounds.width()), limit(bounds.height()), Qt::KeepAspectRatio)
        .expandedTo({1, 1});
}

} // namespace

bool Assets::hasImage(const QString &name)
{
    // A slash would let a name reach into a subfolder.
    return !name.contains(u'/') && QFile::exists(assetPath(name + u".svg"_s));
}

QImage Assets::image(const QString &name, QSize bounds)
{
    if (!hasImage(name)) {
        return {};
    }
    QSvgRenderer renderer(assetPath(name + u".svg"_s));
    QImage image(fittedAssetSize(renderer.defaultSize(), bounds), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QByteArray Assets::sound(const QString &identifier)
{
    QFile file(assetPath(u"sounds/"_s + identifier + u".wav"_s));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
