/*
 * Turns uncaught errors signalled by the device into form posts to the support endpoint. The
 * constructor subscribes to the signal, and the handler gathers the room, the user and the
 * settings at the moment of the error and adds the error itself as one encoded line of text. The
 * replies are ignored.
 */
#include "core/ErrorReporter.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

namespace {

/// An error that repeats with every frame must not flood the endpoint.
constexpr std::size_t MAX_ERROR_REPORTS = 4;

QString reportText(const UncaughtError &error)
{
    const bool isException = error.kind == UncaughtError::Kind::Exception;
    const QString cause = isException ? u"Uncaught Error: %1, %2, %3, %4"_s.arg(
                              QString::number(error.number), error.name, error.message, error.trace)
                                      : "Uncaught ErrorEvent: "_L1 + error.message;
    return u"%1 - [%2] - target = %3"_s.arg(cause, isException ? "exception"_L1 : "QML error"_L1,
                                            error.target);
}

QString encodeAsUri(const QString &text)
{
    // The listed characters stay as they are, beside letters, digits and "-._~", so "a = b"
    // becomes "a%20=%20b".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, ";/?:@&=+$,#!*'()"));
}

} // namespace

ErrorReporter::ErrorReporter(AppContext &oslObj)
    : m_oslObj(oslObj)
{
    connect(&oslObj.device(), &Device::uncaughtError, this, &ErrorReporter::onUncaughtError);
}

void ErrorReporter::onUncaughtError(const UncaughtError &error)
{
    // Requests stay in the list after they finish, so its size counts the reports of the whole
    // run: the first four go out, and the fifth error returns here.
    if (m_reports.size() >= MAX_ERROR_REPORTS) {
        return;
    }
    const Settings &settings = m_oslObj.settings();
    const FormFields report{{u"roomID"_s, Value(m_oslObj.room().roomID).toText()},
                            {u"pw"_s, settings.errorReportPassword()},
                            {u"flashVersion"_s, "mobile "_L1 + Device::versionNumber()},
                            {u"isMac"_s, u"0"_s},
                            {u"userNo"_s, m_oslObj.myProfile()["userID"].toText()},
                            {u"error"_s, encodeAsUri(reportText(error))}};
    m_reports.push_back(m_oslObj.http().post(
        QUrl(settings.supportURL() + "/support/clientInterfaceLogs.php"_L1), report, [](const auto &) {}));
}
