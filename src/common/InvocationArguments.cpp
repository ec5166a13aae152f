/*
 * Turns either a launch link or a login reply into the same set of arguments. The link is read by
 * position and the reply by field name, and both give nothing when they lack what identifies them:
 * a colon in the link, a company and a room in the reply. Colours and optional numbers go through
 * shared helpers, so both deal with odd input in one way.
 */
#include "common/InvocationArguments.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

/// Reads as far as the hexadecimal digits go, and keeps the low 32 bits.
QRgb colorFromHex(const Value &field)
{
    constexpr int DIGITS_IN_32_BITS = 8;
    static const QRegularExpression leadingDigits(uR"(^\s*(?:0[xX])?([0-9a-fA-F]*))"_s);
    // "0x336699" gives 0x00336699, with an alpha of 0, and "112233445566" gives 0x33445566.
    // Without any digits the conversion fails and yields 0.
    return leadingDigits.match(field.toText()).captured(1).right(DIGITS_IN_32_BITS).toUInt(nullptr, 16);
}

/// A missing field is 0, while one that is no number stays so.
double numberField(const Value &field)
{
    return field.isNothing() ? 0 : field.toNumber();
}

} // namespace

std::optional<InvocationArguments> InvocationArguments::fromLink(const QString &link)
{
    if (!link.contains(u':')) {
        return std::nullopt;
    }
    // Only the text between the first and the second colon counts. "x:5,77,abc" gives company 5,
    // room 77 and event "abc". Commas separate the fields, so a field cannot contain one.
    const QStringList fields = link.section(u':', 1, 1).split(u',');
    qsizetype position = 0;
    // Each call takes the following field, so the order of the assignments below is the link's
    // format and must not change. Past the end of a short link, value() returns an empty string
    // instead of failing.
    const auto next = [&] { return Value(fields.value(position++)); };

    InvocationArguments arguments;
    arguments.companyID = next().toNumber();
    arguments.roomID = next().toNumber();
    arguments.eventID = next().toText();
    arguments.versionFromLoginPage = next().toText();
    arguments._t = next().toText();
    arguments._v = next().toText();
    arguments._userNo = next().toText();
    arguments.roleFromLoginPage = next().toNumber();
    arguments._ts = next().toText();
    arguments.companyUsername = next().toText();
    arguments.firstName = next().toText();
    arguments.lastName = next().toText();
    arguments.emailFromLoginPage = next().toText();
    arguments.phone = next().toText();
    arguments.companyCustomData = next().toText();
    arguments.recordIDPassedByBrowser = next().toText();
    arguments.whiteLabel = next().toNumber();
    arguments.domainName = next().toText();
    arguments.askPhone = next().toNumber() == 1;
    arguments.askPassword = next().toNumber() == 1;
    arguments.recastViewerNo = next().toNumber();
    arguments.color1 = colorFromHex(next());
    // The fourth colour comes before the third in the link.
    arguments.color4 = colorFromHex(next());
    arguments.color3 = colorFromHex(next());
    return arguments;
}

std::optional<InvocationArguments> InvocationArguments::fromLoginInformation(const Value &reply)
{
    // A missing id counts as 0, so a reply without either id is turned down here.
    if (reply["companyID"].numberOr(0) == 0 || reply["roomID"].numberOr(0) == 0) {
        return std::nullopt;
    }
    InvocationArguments arguments;
    arguments.companyID = reply["companyID"].toNumber();
    arguments.roomID = reply["roomID"].toNumber();
    arguments.eventID = reply["eventID"].toText();
    arguments.versionFromLoginPage = reply["tarvosaMobileVersion"].toText();
    arguments._t = reply["sso_t"].toText();
    arguments._v = reply["sso_v"].toText();
    arguments._userNo = reply["sso_userNo"].toText();
    arguments.roleFromLoginPage = numberField(reply["role"]);
    arguments._ts = reply["sso_ts"].toText();
    arguments.companyUsername = reply["sso_companyUsername"].toText();
    arguments.firstName = reply["firstName"].toText();
    arguments.lastName = reply["lastName"].toText();
    arguments.emailFromLoginPage = reply["email"].toText();
    arguments.phone = reply["phone"].toText();
    arguments.companyCustomData = reply["companyCustomData"].toText();
    // An id that is not above 0 means no recording and becomes an empty string, as in a live room.
    arguments.recordIDPassedByBrowser =
        reply["recordID"].toNumber() > 0 ? reply["recordID"].toText() : QString();
    arguments.whiteLabel = numberField(reply["whiteLabel"]);
    arguments.domainName = reply["domain"].toText();
    arguments.askPhone = reply["askPhone"].toNumber() == 1;
    // The reply's flag has the opposite sense of the link's: here 1 suppresses the question, and
    // any other value asks.
    arguments.askPassword = reply["noPassword"].toNumber() != 1;
    arguments.recastViewerNo = numberField(reply["recastViewerNo"]);
    arguments.color1 = colorFromHex(reply["color1"]);
    // The reply's second colour fills color4.
    arguments.color4 = colorFromHex(reply["color2"]);
    arguments.color3 = colorFromHex(reply["color3"]);
    return arguments;
}

bool InvocationArguments::isPersonalReplay() const
{
    // NaN differs from 0, so without the second test a viewer number that is not a number would
    // pass for a replay.
    return recastViewerNo != 0 && !std::isnan(recastViewerNo);
}
