#pragma once

#include "platform/amf/Value.h"

namespace service {

/// The attributes and child elements of a reply's "root" element, each with its text. Any other reply
/// gives the empty record.
Value::Record readReply(const QByteArray &xml);

} // namespace service
