/*
 * Turns a text record into one label, which supplies both the shape's bounds and its painting.
 */
#pragma once

#include "stage/whiteboard/tools/ShapeInfo.h"
#include "stage/whiteboard/tools/WBLabel.h"
#include "stage/whiteboard/tools/WBShape.h"
#include "ui/text/ShownText.h"

/// A text whose top-left corner is the reference point.
class WBText final : public WBShape
{
public:
    // The label is built first, because the base class needs its measured bounds. A thickness of 3
    // gives a font size of 8.
    explicit WBText(const ShapeInfo &info)
        : WBText(info.modifierName, WBLabel(shown::plainText(info.text, shown::LABEL_LENGTH), info.origin,
                                            info.thickness + FONT_SIZE_OVER_THICKNESS, info.color))
    {
    }

    void draw(QPainter &painter, const QRectF &area) const override
    {
        // The label is painted whole, and the painter's clip cuts it to the area.
        Q_UNUSED(area);
        m_label.draw(painter);
    }

private:
    static constexpr double FONT_SIZE_OVER_THICKNESS = 5;

    WBText(const QString &modifierName, const WBLabel &label)
        : WBShape(modifierName, label.bounds())
        , m_label(label)
    {
    }

    WBLabel m_label;
};
