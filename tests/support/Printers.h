/*
 * Overloads that GoogleTest finds through the argument's type, which is why they stand in the
 * global namespace beside Qt's classes. A test must include them before it compares such values.
 */
#pragma once

#include <QDebug>
#include <QRect>
#include <QString>
#include <QUrl>

#include <ostream>

// How GoogleTest shows Qt's types in a failure.

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// QDebug escapes unprintable bytes, so binary data stays readable.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << QDebug::toString(bytes).toStdString();
}

inline void PrintTo(const QUrl &address, std::ostream *out)
{
    *out << address.toEncoded().toStdString();
}

inline void PrintTo(const QRect &rectangle, std::ostream *out)
{
    *out << QDebug::toString(rectangle).toStdString();
}

inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << QDebug::toString(size).toStdString();
}
