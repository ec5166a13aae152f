/*
 * Completes an accepted login with the attendee's first and last name. The constructor fills both
 * fields in advance, and enter checks them, remembers them, merges them into the login record and
 * emits authenticated once.
 */
#include "core/login/UserInfoView.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

UserInfoView::UserInfoView(AppContext &oslObj, Value::Record loginInfo)
    : ClientView(oslObj, u"login/UserInfoViewSkin.qml"_s)
    , m_loginInfo(std::move(loginInfo))
{
    const Settings &settings = oslObj.settings();
    m_firstName.setText(settings.inTestMode() ? settings.testFirstName() : oslObj.myPreferences().FirstName);
    m_lastName.setText(settings.inTestMode() ? settings.testLastName() : oslObj.myPreferences().LastName);
    for (FormField *field : {&m_firstName, &m_lastName}) {
        field->setValidator({1, message(u"REQUIRED_FIELD_ERROR"_s)});
    }
}

void UserInfoView::enter()
{
    // m_connecting isn't reset in this class, so after one accepted entry further calls do
    // nothing.
    if (m_connecting || !validate({&m_firstName, &m_lastName})) {
        return;
    }
    oslObj().myPreferences().FirstName = m_firstName.text();
    oslObj().myPreferences().LastName = m_lastName.text();
    oslObj().savePreferences();

    m_loginInfo.merge({{"firstName", m_firstName.text()}, {"lastName", m_lastName.text()}});
    // Set before the signals, so that their receivers already find the back key swallowed.
    m_connecting = true;
    emit connectingChanged();
    emit authenticated(m_loginInfo);
}
