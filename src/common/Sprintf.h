#pragma once

#include "platform/amf/Value.h"

namespace formatter {

/// Fills the percent directives of a text from the language file: the conversions d i o u x X f F c s %,
/// the flags # 0 - + and blank, width and precision. Unlike the C library it is safe for any format and
/// any values: a directive runs to the next conversion letter, and a value of the wrong type is converted.
QString sprintf(const QString &format, const Value::List &values);

} // namespace formatter
