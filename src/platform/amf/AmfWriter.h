#pragma once

#include "platform/ByteWriter.h"
#include "platform/amf/AmfFormat.h"
#include "platform/amf/Value.h"

/// Writes values. It never writes a reference, because servers disagree on how far back one may
/// reach.
namespace amf {

/// Writes a value where AMF0 is expected. Bytes switch to AMF3, as AMF0 has no form for them; with
/// AmfVersion::Amf3 so do lists and records.
void writeAmf0(ByteWriter &out, const Value &value, AmfVersion version = AmfVersion::Amf0);
void writeAmf0Values(ByteWriter &out, const Value::List &values, AmfVersion version = AmfVersion::Amf0);
void writeAmf3(ByteWriter &out, const Value &value);

} // namespace amf
