#pragma once

#include "devserver/screen/ScreenRecording.h"
#include "screen/vnc/VNCClient.h"

#include <QImage>

/// One of the recorded shares in tests/screen/captures, with what its server showed at the end.
struct Capture
{
    static QStringList names();
    static Capture load(const QString &name);

    VNCClient::Settings settings;
    QList<devserver::ScreenMessage> messages;
    QImage picture;
    /// The largest mean error of a channel that still counts as the same picture.
    double tolerance = 0;
    QImage cursor;
    QPoint cursorHotSpot;
    /// For a late join: the update whose stream state `tightStatus` is.
    std::optional<qint32> historyUpdate;
    TightStatus tightStatus;
};

/// The mean absolute difference of a colour channel; infinite for pictures of different sizes.
double meanError(const QImage &actual, const QImage &expected);
