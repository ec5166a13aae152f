#include "common/Sprintf.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace formatter {

namespace {

constexpr QStringView CONVERSION_LETTERS = u"diouxXfFcs%";
constexpr QStringView FLAG_CHARACTERS = u"#0- +";
/// The format comes from the network, so its numbers must not size a text unchecked.
constexpr int MAX_FIELD_WIDTH = 4096;
constexpr int MAX_FRACTION_DIGITS = 20;
constexpr int DEFAULT_FRACTION_DIGITS = 6;
constexpr double SMALLEST_WITH_EXPONENT = 1e21;

struct Directive
{
    QString flags;
    int width = 0;
    std::optional<int> precision;
    char16_t conversion = 0;

    bool has(char16_t flag) const { return flags.contains(flag); }
};

int readCount(QStringView text)
{
    return static_cast<int>(std::clamp<double>(Value(text.toString()).numberOr(0), 0, MAX_FIELD_WIDTH));
}

/// The body is what stands between the percent sign and the conversion letter.
Directive parseDirective(QStringView body, QChar conversion)
{
    Directive directive;
    directive.conversion = conversion.unicode();
    while (!body.isEmpty() && FLAG_CHARACTERS.contains(body.front())
           && !directive.flags.contains(body.front())) {
        directive.flags += body.front();
        body = body.sliced(1);
    }
    const qsizetype point = body.indexOf(u'.');
    directive.width = readCount(point < 0 ? body : body.first(point));
    if (point >= 0 && point + 1 < body.size()) {
        directive.precision = readCount(body.sliced(point + 1));
    }
    return directive;
}

QString fillWithBlanks(const Directive &directive, const QString &text)
{
    return directive.has(u'-') ? text.leftJustified(directive.width) : text.rightJustified(directive.width);
}

/// Zeros go between the prefix, a sign or "0x", and the digits.
QString fillNumber(const Directive &directive, const QString &prefix, const QString &digits)
{
    const bool fillsWithZeros = directive.has(u'0') && !directive.has(u'-') && !directive.precision;
    return fillsWithZeros ? prefix + digits.rightJustified(directive.width - prefix.size(), u'0')
                          : fillWithBlanks(directive, prefix + digits);
}

QString fillInteger(const Directive &directive, const QString &prefix, const QString &digits)
{
    return fillNumber(directive, prefix, digits.rightJustified(directive.precision.value_or(0), u'0'));
}

QString signOf(const Directive &directive, double number)
{
    if (number < 0) {
        return u"-"_s;
    }
    return directive.has(u'+') ? u"+"_s : QString();
}

QString fixedPoint(const Directive &directive, double number)
{
    const double magnitude = std::abs(number);
    const int fractionDigits =
        std::min(directive.precision.value_or(DEFAULT_FRACTION_DIGITS), MAX_FRACTION_DIGITS);
    // Qt rounds the exact value of the number, and a tie to the larger magnitude.
    QString digits = magnitude < SMALLEST_WITH_EXPONENT ? QString::number(magnitude, 'f', fractionDigits)
                                                        : Value(magnitude).toText();
    if (directive.has(u'#') && !digits.contains(u'.')) {
        digits += u'.';
    }
    return fillNumber(directive, signOf(directive, number), digits);
}

QString textForm(const Value &value)
{
    return value.textOr(value.isNull() ? u"null"_s : u"undefined"_s);
}

QString convert(const Directive &directive, const Value &value)
{
    const qint64 integer = value.toInt32();
    const auto bits = static_cast<quint32>(integer);
    const bool isPrefixed = directive.has(u'#') && bits != 0;
    switch (directive.conversion) {
    case u'd':
    case u'i':
        return fillInteger(directive, signOf(directive, integer), QString::number(std::abs(integer)));
    case u'o':
        return fillInteger(directive, {}, (isPrefixed ? u"0"_s : QString()) + QString::number(bits, 8));
    case u'u':
        return fillInteger(directive, {}, QString::number(bits));
    case u'x':
    case u'X': {
        const QString text =
            fillInteger(directive, isPrefixed ? u"0x"_s : QString(), QString::number(bits, 16));
        return directive.conversion == u'X' ? text.toUpper() : text;
    }
    case u'c':
        return fillWithBlanks(directive, QChar(static_cast<char16_t>(bits)));
    case u's':
        return fillWithBlanks(directive, textForm(value).left(directive.precision.value_or(-1)));
    default:
        return fixedPoint(directive, value.toNumber());
    }
}

} // namespace

QString sprintf(const QString &format, const Value::List &values)
{
    QString result;
    qsizetype nextValue = 0;
    QStringView rest = format;
    for (qsizetype percent = 0; (percent = rest.indexOf(u'%')) >= 0;) {
        result += rest.first(percent);
        const auto *body = rest.begin() + percent + 1;
        const auto *letter =
            std::find_if(body, rest.end(), [](QChar c) { return CONVERSION_LETTERS.contains(c); });
        if (letter == rest.end()) {
            rest = rest.sliced(percent);
            break;
        }
        result += *letter == u'%'
                      ? u"%"_s
                      : convert(parseDirective({body, letter}, *letter), values.value(nextValue++));
        rest = {letter + 1, rest.end()};
    }
    return result.append(rest);
}

} // namespace formatter
