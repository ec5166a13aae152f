/*
 * Gives AmfReader and AmfWriter one table of the marker bytes that open a value.
 */
#pragma once

#include <QtGlobal>

/// The two generations of the value encoding, by the numbers that peers call them.
enum class AmfVersion : quint8 { Amf0 = 0, Amf3 = 3 };

// ObjectEnd opens no value: behind an empty name it closes an object's fields.
enum class Amf0Marker : quint8 {
    Number = 0x00,
    Boolean = 0x01,
    Text = 0x02,
    Object = 0x03,
    Null = 0x05,
    Undefined = 0x06,
    Reference = 0x07,
    Map = 0x08,
    ObjectEnd = 0x09,
    Array = 0x0a,
    Date = 0x0b,
    LongText = 0x0c,
    Unsupported = 0x0d,
    Xml = 0x0f,
    TypedObject = 0x10,
    SwitchToAmf3 = 0x11,
};

// False and True are whole values in themselves, with no payload behind the marker.
enum class Amf3Marker : quint8 {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    Text = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0a,
    Xml = 0x0b,
    Bytes = 0x0c,
};
