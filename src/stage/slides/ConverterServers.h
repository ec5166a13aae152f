#pragma once

#include <QStringList>

class QRandomGenerator;
class Value;

namespace slides {

/// The hosts that a file's record names or, where it has no such field, the default ones.
QStringList converterServers(const Value &fileInfo, const QStringList &defaults);

/// The servers in a random order, which spreads a room over them. At each pick the first and the last of
/// those left are half as likely as the others.
QStringList shuffled(QStringList servers, QRandomGenerator &random);

} // namespace slides
