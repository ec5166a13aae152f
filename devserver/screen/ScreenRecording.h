#pragma once

#include <QByteArray>
#include <QList>

namespace devserver {

/// The arguments of one `vncData` call.
struct ScreenMessage
{
    QByteArray data;
    bool incremental = true;
    qint32 updateIndex = 0;
};

/// Reads the records `[u8 incremental][i32 updateIndex][u32 length][bytes]` of a recorded screen share. A
/// last record that is cut short is given as far as it goes.
QList<ScreenMessage> parseScreenRecording(QByteArrayView file);

} // namespace devserver
