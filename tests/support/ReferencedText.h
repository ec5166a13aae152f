#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QString>

/// A chat line from "Pat" that says "Pat", but whose `field` ("text" or "authorName") is a list of `count`
/// references to one `text`, as a careless or hostile server may send it: two bytes for each item, however
/// long the text. The development server never writes a reference, so the message is written here byte by
/// byte.
RtmpMessage chatLineOfReferences(const QString &field, const QString &text, int count, double msgID);
