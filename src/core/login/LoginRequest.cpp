/*
 * Builds the address of the login request, and a log line for it, from the current link and the
 * login form. A personal replay goes to its own page with the record and the viewer; other links
 * go to the room login with a loginType and the fields that belong to it. The constructor does all
 * the work, and sending is left to the caller.
 */
#include "core/login/LoginRequest.h"

#include "common/AppContext.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

FormFields signOnFields(const InvocationArguments &link)
{
    return {{u"loginType"_s, u"2"_s},
            {u"_t"_s, link._t},
            {u"_v"_s, link._v},
            {u"_userNo"_s, link._userNo},
            {u"_ts"_s, link._ts},
            {u"role"_s, Value(link.roleFromLoginPage).toText()},
            {u"companyUsername"_s, link.companyUsername},
            {u"firstName"_s, link.firstName},
            {u"lastName"_s, link.lastName},
            {u"companyCustomData"_s, link.companyCustomData}};
}

FormFields liveRoomFields(const InvocationArguments &link, const LoginForm &form)
{
    // A sign-on takes the email and phone from the link and ignores those typed into the form.
    const FormFields common{{u"companyID"_s, Value(link.companyID).toText()},
                            {u"roomID"_s, Value(link.roomID).toText()},
                            {u"email"_s, link.isSSO() ? link.emailFromLoginPage : form.email},
                            {u"phone"_s, link.isSSO() ? link.phone : form.phone},
                            {u"_password"_s, form.password},
                            {u"inquiry"_s, u"login"_s}};
    // Sign-on is tested before the event, so a link that carries both logs in with type 2 and its
    // eventID is not sent.
    if (link.isSSO()) {
        return common + signOnFields(link);
    }
    if (!link.eventID.isEmpty()) {
        return common + FormFields{{u"loginType"_s, u"3"_s}, {u"eventID"_s, link.eventID}};
    }
    return common + FormFields{{u"loginType"_s, u"0"_s}};
}

} // namespace

LoginRequest::LoginRequest(const AppContext &oslObj, const LoginForm &form)
{
    const InvocationArguments &link = oslObj.invocation();
    const bool isReplay = link.isPersonalReplay();
    const QString page =
        oslObj.serviceURL() + (isReplay ? "/pages/kt2/recast.php"_L1 : "/pages/kt2/room_login.php"_L1);
    // For a live room "none" only fills the log line; neither value enters the query.
    const QString record = isReplay ? link.recordIDPassedByBrowser : u"none"_s;
    const QString viewer = isReplay ? Value(link.recastViewerNo).toText() : u"none"_s;

    FormFields fields{{u"mobileVersion"_s, Device::versionNumber()}};
    fields += isReplay ? FormFields{{u"recordID"_s, record}, {u"recastViewerID"_s, viewer}}
                       : liveRoomFields(link, form);
    // Keeps caches from answering.
    fields.append({u"rand"_s, Value(QRandomGenerator::global()->generateDouble()).toText()});

    address = HttpClient::withQuery(QUrl(page), fields);
    // Uses the bare page instead of the address, which keeps the query out of the log. A live
    // login ends in "none - none".
    logLine = QStringList{page, Device::versionNumber(), record, viewer}.join(" - "_L1);
}
