#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

#include <ostream>

/// Messages that ask far more of a screen share of 64 x 64 than it can show, each beside its ordinary twin:
/// the same kind of message about a rectangle of the frame's size.
namespace floods {

constexpr QSize FRAME(64, 64);

struct Flood
{
    const char *name;
    QList<QByteArray> messages;
    QList<QByteArray> twin;
};

inline void PrintTo(const Flood &flood, std::ostream *output)
{
    *output << flood.name;
}

/// Made once, as some take a while.
const QList<Flood> &all();

/// A Tight rectangle of zeros through the copy filter, for a screen of 32 bits a pixel: a few bytes that ask
/// for the largest of work.
QByteArray tightZeros(const QRect &area);

} // namespace floods
