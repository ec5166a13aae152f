#pragma once

#include "platform/ByteWriter.h"

#include <QImage>

#include <zlib.h>

namespace devserver {

/// Records pictures as a shared screen of 32 bits a pixel, in the form that `parseScreenRecording` reads.
/// What has changed goes out in Tight's plainest form: unfiltered, through its first zlib stream.
class TightRecorder
{
public:
    TightRecorder();
    ~TightRecorder();
    Q_DISABLE_COPY_MOVE(TightRecorder)

    void add(const QImage &picture);
    QByteArray finish() { return m_file.take(); }

private:
    QList<QRect> changedAreas(const QImage &image) const;
    void writeRectangle(ByteWriter &out, const QImage &image, const QRect &area);

    z_stream m_stream{};
    QImage m_previous;
    ByteWriter m_file;
    quint32 m_updateIndex = 0;
};

} // namespace devserver
