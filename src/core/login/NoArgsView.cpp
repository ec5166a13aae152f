/*
 * Fetches a room's login information from an address that the attendee types, and passes it on as
 * invocation arguments. The pending request doubles as the fetching flag: fetch creates it and
 * onReply drops it. A reply ends either in argumentsFetched or in the error mark.
 */
#include "core/login/NoArgsView.h"

#include "common/AppContext.h"
#include "core/login/ServiceReply.h"

using namespace Qt::StringLiterals;

NoArgsView::NoArgsView(AppContext &oslObj)
    : ClientView(oslObj, u"login/NoArgsViewSkin.qml"_s)
{
    m_loginUrl.setText(oslObj.myPreferences().loginUrl);
}

void NoArgsView::fetch()
{
    if (isFetching()) {
        return;
    }
    oslObj().myPreferences().loginUrl = m_loginUrl.text();
    oslObj().savePreferences();

    // An address of another scheme is left empty, and fails like any that leads nowhere.
    const QUrl page = network::webAddress(m_loginUrl.text()).value_or(QUrl());
    m_request =
        oslObj().http().get(HttpClient::withQuery(page, {{u"mobileVersion"_s, Device::versionNumber()}}),
                            [this](const auto &reply) { onReply(reply); });
    // Takes away the mark of an earlier failure while the new request runs.
    m_showError = false;
    emit changed();
}

void NoArgsView::onReply(const std::optional<QByteArray> &reply)
{
    // A missing reply is read as empty bytes, for which readReply gives the empty record.
    const auto arguments = InvocationArguments::fromLoginInformation(service::readReply(reply.value_or("")));
    // Dropped before changed goes out, so that QML reads fetching as false.
    m_request.reset();
    m_showError = !arguments;
    emit changed();
    if (arguments) {
        emit argumentsFetched(*arguments);
    }
}
