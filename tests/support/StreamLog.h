#pragma once

#include "platform/playback/MediaStream.h"

/// Notes what a stream reports.
class StreamLog : public QObject
{
public:
    struct Data
    {
        QString name;
        CallArguments arguments;
        MediaStream::Seconds time;
    };

    explicit StreamLog(MediaStream &stream);

    /// The data messages of one name.
    QList<Data> data(const QString &name) const;

    QStringList codes;
    QStringList errors;
    int completions = 0;

private:
    QList<Data> m_data;
};
