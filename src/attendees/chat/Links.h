#pragma once

#include <QString>

namespace links {

/// Well-formed markup with its web and e-mail addresses turned into links. Tags, and links that it already
/// holds, stay as they are.
QString convert(const QString &markup);

} // namespace links
