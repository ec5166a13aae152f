/*
 * Sorts a stream's signals into lists that a test can read: status codes by whether they are
 * errors, and data messages with the stream's time at their arrival.
 */
#include "support/StreamLog.h"

StreamLog::StreamLog(MediaStream &stream)
{
    connect(&stream, &MediaStream::statusReported, this,
            [this](const NetStatus &status) { (status.isError() ? errors : codes).append(status.code); });
    connect(&stream, &MediaStream::dataReceived, this,
            [this, &stream](const QString &name, const CallArguments &arguments) {
                m_data.append({name, arguments, stream.time()});
            });
    connect(&stream, &MediaStream::completed, this, [this] { ++completions; });
}

QList<StreamLog::Data> StreamLog::data(const QString &name) const
{
    // Filters a copy, so the log keeps the other messages.
    QList<Data> found = m_data;
    found.removeIf([&](const Data &message) { return message.name != name; });
    return found;
}
