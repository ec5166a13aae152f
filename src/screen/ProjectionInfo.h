#pragma once

#include "platform/amf/Value.h"

#include <QSize>

#include <chrono>

/// The room-state record of a screen share.
struct ProjectionInfo
{
    explicit ProjectionInfo(const Value &record)
        : userID(record["userID"].toText())
        , size(record["w"].toInt32(), record["h"].toInt32())
        , bpp(record["bpp"].toInt32())
        , useTightEncoding(record["useTightEncoding"].toBool())
        , recastProjNo(record["recastProjNo"].toInt32())
        , startTime(record["startTime"].numberOr(0))
    {
    }

    QString userID;
    QSize size;
    int bpp;
    bool useTightEncoding;
    /// The share's number within a recording; 0 for a live one.
    int recastProjNo;
    /// When a recorded share began, on the recording's clock.
    std::chrono::duration<double, std::milli> startTime;
};
