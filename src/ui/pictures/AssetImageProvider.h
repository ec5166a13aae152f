#pragma once

#include <QQuickImageProvider>

/// Serves the packaged pictures to QML as "image://assets/Name". The query may hold `tint`, a colour as
/// AARRGGBB that every pixel takes while it keeps its alpha, and `height`, for where no size can be asked
/// for.
class AssetImageProvider : public QQuickImageProvider
{
public:
    static constexpr QLatin1String ID{"assets"};

    AssetImageProvider();

    /// A tint without opacity leaves the picture its own colours.
    static QString url(const QString &name, const QColor &tint);
    static QString urlAtHeight(const QString &name, int height);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
