/*
 * Turns the text of one slot into a ShapeInfo, or into nothing. The record is split into fields,
 * its type code decides which of them are read, and one ShapeNumbers reads the numbers while
 * keeping a single verdict over them. A bad number does not stop the parsing: the verdict is
 * checked once at the end, together with an estimate of what the stroke costs to paint.
 */
#include "stage/whiteboard/tools/ShapeInfo.h"

#include <QLineF>

#include <algorithm>
#include <array>

namespace {

// Positions in the split record, so their order must stay that of the record. FIELD_COUNT is ten,
// the size of a record with content.
enum ShapeField { MODIFIER, TYPE, X, Y, W, H, THICKNESS, COLOR, BG_COLOR, CONTENT, FIELD_COUNT };

/// Boards are about a thousand units wide. The rasteriser loses its precision not far beyond this.
constexpr double MAX_BOARD_COORDINATE = 30'000;
constexpr double MAX_SHAPE_THICKNESS = 1000;
/// Minutes of drawing without lifting the pen.
constexpr qsizetype MAX_STROKE_POINTS = 20'000;
/// In square units: enough to paint a board over two hundred times.
constexpr double MAX_STROKE_INK = 200 * 720 * 540;
/// A thin line costs as much to draw as one of this width.
constexpr double MIN_INK_WIDTH = 20;
/// More than a board can show.
constexpr qsizetype MAX_SHAPE_TEXT_LENGTH = 4000;
constexpr QRgb UNFILLED = 0xFFFFFF;

std::optional<ShapeInfo::Type> shapeType(QStringView code)
{
    using enum ShapeInfo::Type;
    static constexpr std::array<std::pair<QStringView, ShapeInfo::Type>, 7> TYPES{{
        {u"RE", Rectangle},
        {u"CI", Circle},
        {u"LI", Line},
        {u"AR", Arrow},
        {u"TE", Text},
        {u"FH", Freehand},
        {u"HL", Highlighter},
    }};
    const auto found = std::ranges::find_if(TYPES, [code](const auto &entry) { return entry.first == code; });
    return found == TYPES.end() ? std::nullopt : std::optional(found->second);
}

/// Reads decimal numbers and remembers whether every one was there and within its range.
class ShapeNumbers
{
public:
    bool ok() const { return m_ok; }

    // After the first failure every number reads as 0, so the parsing can go on with values in
    // range. NaN fails the comparisons and is refused, too.
    double number(QStringView text, double min, double max)
    {
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        m_ok = m_ok && isNumber && value >= min && value <= max;
        return m_ok ? value : 0;
    }

    QPointF point(QStringView x, QStringView y)
    {
        return {number(x, -MAX_BOARD_COORDINATE, MAX_BOARD_COORDINATE),
                number(y, -MAX_BOARD_COORDINATE, MAX_BOARD_COORDINATE)};
    }

    /// The low 24 bits, which makes -1 white.
    QRgb rgb(QStringView text) { return static_cast<qint64>(number(text, INT32_MIN, UINT32_MAX)) & RGB_MASK; }

    QPolygonF points(QStringView list)
    {
        // The separators are counted before the split, so that an overlong list is refused without
        // being split.
        m_ok = m_ok && list.count(u';') <= 2 * MAX_STROKE_POINTS;
        const QList<QStringView> numbers = m_ok ? list.split(u';') : QList<QStringView>();
        QPolygonF points({QPointF()});
        // "10;5;20;8" gives (0, 0), (10, 5) and (20, 8). An odd last number is left unread.
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
            points += point(numbers[i], numbers[i + 1]);
        }
        return points;
    }

private:
    bool m_ok = true;
};

// The added width lets a segment of no length count as well. At thickness 2, a segment of 100
// units counts as (100 + 20) * 20 = 2400.
double inkOf(const QPolygonF &stroke, double thickness)
{
    const double width = std::max(thickness, MIN_INK_WIDTH);
    double ink = 0;
    for (qsizetype i = 1; i < stroke.size(); ++i) {
        ink += (QLineF(stroke[i - 1], stroke[i]).length() + width) * width;
    }
    return ink;
}

} // namespace

std::optional<ShapeInfo> ShapeInfo::parse(const QString &record)
{
    const QList<QStringView> fields = QStringView(record).split(u"~&");
    const std::optional<Type> type = shapeType(fields.value(TYPE));
    if (!type) {
        return std::nullopt;
    }
    const QStringView content = fields.size() == FIELD_COUNT ? fields[CONTENT] : QStringView();

    ShapeNumbers numbers;
    ShapeInfo info;
    // A known type proves that there are at least two fields, so this index is valid. The later
    // fields may be missing and are read with value().
    info.modifierName = fields[MODIFIER].toString();
    info.type = *type;
    info.origin = numbers.point(fields.value(X), fields.value(Y));
    info.thickness = numbers.number(fields.value(THICKNESS), 0, MAX_SHAPE_THICKNESS);
    info.color = QColor(numbers.rgb(fields.value(COLOR)));

    const bool isStroke = type == Type::Freehand || type == Type::Highlighter;
    if (type == Type::Text) {
        info.text = content.left(MAX_SHAPE_TEXT_LENGTH).toString();
    } else if (isStroke && !content.isEmpty()) {
        info.points = numbers.points(content);
    } else {
        info.extent = numbers.point(fields.value(W), fields.value(H));
        info.points = isStroke ? QPolygonF({QPointF(), info.extent}) : QPolygonF();
    }
    // Other types leave this field unread, so a bad background colour does not cost them the
    // shape.
    if (type == Type::Rectangle || type == Type::Circle) {
        const QRgb fill = numbers.rgb(fields.value(BG_COLOR));
        // The mask has dropped the high bits, so -1 and 16777215 both mean no fill.
        info.bgColor = fill == UNFILLED ? QColor() : QColor(fill);
    }
    const bool isSound = numbers.ok() && inkOf(info.points, info.thickness) <= MAX_STROKE_INK;
    return isSound ? std::optional(std::move(info)) : std::nullopt;
}
