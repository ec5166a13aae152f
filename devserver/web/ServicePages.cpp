/*
 * Answers the web pages that a client needs around a session: the language file, the notice, two
 * logins and the reports. Both logins check their request and end in `refusedLogin` or `accept`,
 * which reply with XML whose "status" is 0 or 1. Replies built from members are made anew for each
 * request, so a change to `loginInformation`, `failureReply`, `password` or `loginReply` shows in
 * the next one.
 */
#include "devserver/web/ServicePages.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

constexpr int SIGN_ON_LOGIN_TYPE = 2;

constexpr auto NOTICE_PAGE = R"(<!DOCTYPE html>
<meta charset="utf-8">
<title>Ostrelin</title>
<body style="font-family: sans-serif; text-align: center; color: #444">
<p>This is the development server. Log in with any e-mail address.</p>
)";

WebResponse refusedLogin()
{
    return WebResponse::xml({{"status", 0}});
}

} // namespace

// The port is read here, once, so the web server must have its port by now. Port 8080 gives the
// domain "localhost:8080".
ServicePages::ServicePages(WebServer &web)
    : loginInformation{
        {"companyID", COMPANY_ID}, {"roomID", ROOM_ID}, {"domain", u"localhost:%1"_s.arg(web.port())}}
{
    // The file is read once, at construction.
    web.serve(LANGUAGE_FILE, languageFile(), "text/xml; charset=utf-8");
    web.serve(NOTICE, NOTICE_PAGE, "text/html; charset=utf-8");
    web.handle(ROOM_LOGIN, [this](const WebRequest &request) { return logIn(request); });
    web.handle(RECAST_LOGIN, [this](const WebRequest &request) { return logInToRecast(request); });
    web.handle(LOGIN_INFORMATION, [this](const WebRequest &) { return WebResponse::xml(loginInformation); });
    web.handle(FAILURE_REPORT, [this](const WebRequest &) {
        return WebResponse{failureReply, "text/plain"};
    });
    web.respond(ERROR_REPORT, {"1", "text/plain"});
}

QByteArray ServicePages::languageFile()
{
    QFile file(u":/devserver/web/flex_EN.xml"_s);
    // If the resource can't be opened the page is served empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

WebResponse ServicePages::logIn(const WebRequest &request)
{
    const Value::Record &query = request.fields;
    const bool isSignOn = query["loginType"].toInt32() == SIGN_ON_LOGIN_TYPE;
    // A sign-on is judged by its token alone and an ordinary login by the password, where an empty
    // `password` admits everyone.
    const bool isKnown = isSignOn ? request.field("_t") == signOnToken
                                  : password.isEmpty() || request.field("_password") == password;
    // Either ID being 0 refuses the login, even with the right password or token.
    if (!isKnown || query["companyID"].toInt32() == 0 || query["roomID"].toInt32() == 0) {
        return refusedLogin();
    }
    Value::Record particulars{{"roomID", query["roomID"]},
                              {"email", query["email"]},
                              {"phone", query["phone"]},
                              {"eventID", query["eventID"]}};
    // Only a sign-on brings the user's name and role along. An ordinary login keeps the defaults
    // that `accept` fills in.
    if (isSignOn) {
        particulars.merge({{"firstName", query["firstName"]},
                           {"lastName", query["lastName"]},
                           {"userRole", query["role"]},
                           {"companyUsername", query["companyUsername"]},
                           {"customData", query["companyCustomData"]}});
    }
    return accept(particulars);
}

WebResponse ServicePages::logInToRecast(const WebRequest &request)
{
    const Value::Record &query = request.fields;
    if (query["recordID"].toInt32() == 0 || query["recastViewerID"].toInt32() == 0) {
        return refusedLogin();
    }
    // The viewer's ID arrives as "recastViewerID" but goes back as "recastViewerNo".
    return accept({{"recordID", query["recordID"]}, {"recastViewerNo", query["recastViewerID"]}});
}

WebResponse ServicePages::accept(const Value::Record &particulars)
{
    // The reply is put together in three layers: these defaults, then what the request said, then
    // `loginReply`. The user number goes up with each accepted login, so the same person logging
    // in twice gets two numbers.
    Value::Record reply{
        {"status", 1},          {"userNo", m_nextUserNo++},
        {"userRole", 1},        {"firstName", "Alex"},
        {"lastName", "Morgan"}, {"email", "alex@example.org"},
        {"roomID", ROOM_ID},    {"voiceServerIP", "127.0.0.1"},
        {"eIPs", ""},           {"connectionProtocol", 0},
    };
    reply.merge(particulars);
    reply.merge(loginReply);
    return WebResponse::xml(reply);
}

} // namespace devserver
