#include "stage/whiteboard/tools/WBLabel.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

/// A font's pixel size is a whole number, so text is set at this size and scaled to the one asked for.
constexpr int LABEL_LAYOUT_SIZE = 64;
constexpr int LABEL_TEXT_FLAGS = Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop | int{Qt::TextDontClip};

/// Made when it is needed rather than kept, since a board may hold thousands of labels.
QFont layoutFont()
{
    QFont font;
    font.setPixelSize(LABEL_LAYOUT_SIZE);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

WBLabel::WBLabel(QString text, QPointF topLeft, double fontSize, const QColor &colour)
    : m_text(std::move(text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n')))
    , m_topLeft(topLeft)
    , m_colour(colour)
    , m_scale(fontSize / LABEL_LAYOUT_SIZE)
{
}

QRectF WBLabel::bounds() const
{
    // Accents and slanted letters reach beyond their lines.
    const QMarginsF overhang = QMarginsF(1, 1, 1, 1) * (LABEL_LAYOUT_SIZE / 2.0);
    const QRectF box =
        QFontMetricsF(layoutFont()).boundingRect(QRectF(), LABEL_TEXT_FLAGS, m_text) + overhang;
    return {m_topLeft + box.topLeft() * m_scale, box.size() * m_scale};
}

void WBLabel::draw(QPainter &painter) const
{
    painter.save();
    painter.translate(m_topLeft);
    painter.scale(m_scale, m_scale);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(layoutFont());
    painter.setPen(m_colour);
    painter.drawText(QRectF(), LABEL_TEXT_FLAGS, m_text);
    painter.restore();
}
