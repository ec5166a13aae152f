#include "attendees/chat/Links.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// One pass finds everything, so that no link is ever made inside another. The runs are possessive, and an
// e-mail address is tried only where a word begins: the time stays linear in the length of any text.
constexpr QStringView ADDRESS_PATTERN = uR"(
    (?(DEFINE)
        (?<mailbox> (?<![\w.+-]) (?<!\w') [\w.+-]++ (?:'[\w.+-]++)?+ @ (?:[\w-]++\.){1,16} \w{2,}+ )
        (?<site> (?:\w++\.)? \w++ \. \w{2} (?: [\w./?=%;-]++ | &(?!\#|lt;|gt;|quot;|apos;) )*+ )
    )
      <a\b .*? (?:</a\s*>|\z)
    | < (?: [^>"']++ | "[^"]*+" | '[^']*+' )*+
    | (?<mail> (?&mailbox) )
    | (?: \A | (?<!\s)\s++ ) (?!(?&mailbox)) (?<bare> www\. (?&site) )
    | (?<web> (?:https?://|www\.) (?&site) )
)";

QString anchorFor(const QString &address, QLatin1String scheme = {})
{
    return u"<a href='%1%2' target='_blank'>%3</a>"_s.arg(
        scheme, QString(address).replace(u'\'', "&apos;"_L1), address);
}

QString replacementFor(const QRegularExpressionMatch &match)
{
    if (match.hasCaptured(u"mail")) {
        return anchorFor(match.captured(), "mailto:"_L1);
    }
    if (match.hasCaptured(u"bare")) {
        return u' ' + anchorFor("http://"_L1 + match.captured(u"bare"));
    }
    return match.hasCaptured(u"web") ? anchorFor(match.captured()) : match.captured();
}

} // namespace

namespace links {

QString convert(const QString &markup)
{
    static const QRegularExpression ADDRESS(ADDRESS_PATTERN.toString(),
                                            QRegularExpression::ExtendedPatternSyntaxOption
                                                | QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption
                                                | QRegularExpression::UseUnicodePropertiesOption);

    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : ADDRESS.globalMatch(markup)) {
        result += QStringView(markup).sliced(copied, match.capturedStart() - copied);
        result += replacementFor(match);
        copied = match.capturedEnd();
    }
    return result += QStringView(markup).sliced(copied);
}

} // namespace links
