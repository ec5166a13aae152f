#pragma once

#include <QString>

#include <stdexcept>

/// The failure of one reader step. `what()` is the cause.
class RFBReaderError : public std::runtime_error
{
public:
    RFBReaderError(const char *reader, const char *cause)
        : std::runtime_error(cause)
        , m_reader(reader)
    {
    }

    /// The name of the step that failed.
    QString reader() const { return QString::fromLatin1(m_reader); }
    QString cause() const { return QString::fromUtf8(what()); }

private:
    const char *m_reader;
};
