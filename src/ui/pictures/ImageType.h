#pragma once

#include <QImage>
#include <QtQml/qqmlregistration.h>

/// Makes QImage known to the QML tools, so that a skin can hand a component's picture to a `PictureView`.
struct ImageType
{
    Q_GADGET
    QML_FOREIGN(QImage)
    QML_ANONYMOUS
};
