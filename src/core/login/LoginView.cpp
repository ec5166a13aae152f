#include "core/login/LoginView.h"

#include "common/AppContext.h"
#include "core/login/LoginRequest.h"
#include "core/login/ServiceReply.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int SHORTEST_EMAIL = 3;
/// The web engine is costly to start. The form shows first, and a quick sign-on never starts it.
constexpr auto NOTICE_PAGE_DELAY = 700ms;

} // namespace

LoginView::LoginView(AppContext &oslObj)
    : ClientView(oslObj, u"login/LoginViewSkin.qml"_s)
    , m_isSSO(oslObj.invocation().isSSO())
    , m_asksPhone(oslObj.invocation().askPhone)
    , m_state(m_isSSO ? CheckingSSO : Default)
    , m_noticeTimer(oslObj.clock(), [this] { showNoticePage(); })
{
    m_noticeTimer.start(NOTICE_PAGE_DELAY);
    if (m_isSSO) {
        enterRoom();
    } else {
        fillForm();
    }
}

void LoginView::fillForm()
{
    const InvocationArguments &link = oslObj().invocation();
    const Preferences &preferences = oslObj().myPreferences();
    m_email.setText(link.emailFromLoginPage.isEmpty() ? preferences.email : link.emailFromLoginPage);
    m_phone.setText(link.phone.isEmpty() ? preferences.phone : link.phone);
    if (oslObj().settings().inTestMode()) {
        m_email.setText(oslObj().settings().testEmail());
    }
    m_email.setValidator(
        {SHORTEST_EMAIL, message(u"REQUIRED_FIELD_ERROR"_s), u"This address is too short."_s});
}

void LoginView::showNoticePage()
{
    // The notice is the product's own, so it comes from the default host whatever the link's domain.
    m_noticePage.load(u"http://www.%1/pages/kt2/phplogin/noArgsMobile.php?deviceType=%2&version=%3"_s.arg(
        oslObj().settings().domain(), oslObj().deviceType(), Device::versionNumber()));
}

QString LoginView::failure() const
{
    if (m_state == SSOLoginFailed) {
        return message(u"SSOLOGIN_FAILED"_s);
    }
    return m_state == LoginFailed ? message(u"LOGIN_FAILED"_s) : QString();
}

bool LoginView::asksPassword() const
{
    // A link that does not ask for it may still lead to a room that wants one.
    return oslObj().invocation().askPassword || m_state == LoginFailed;
}

void LoginView::onViewActivate()
{
    // A sign-on is already on its way when its view first shows.
    setState(m_state, !m_request);
}

void LoginView::enterRoom()
{
    if (!m_canEnter || (!m_isSSO && !validate({&m_email}))) {
        return;
    }
    setState(m_state, false);
    const LoginRequest request(oslObj(), {m_email.text(), m_phone.text(), m_password.text()});
    m_request = oslObj().http().get(request.address, [this](const auto &reply) { onReply(reply); });
    oslObj().addLog(request.logLine);
}

void LoginView::onReply(const std::optional<QByteArray> &reply)
{
    m_request.reset();
    if (reply && !m_isSSO) {
        oslObj().myPreferences().email = m_email.text();
        oslObj().myPreferences().phone = m_phone.text();
        oslObj().savePreferences();
    }

    const Value::Record loginInfo = service::readReply(reply.value_or(""));
    if (loginInfo["status"].toNumber() != 1) {
        setState(m_isSSO ? SSOLoginFailed : LoginFailed, !m_isSSO);
    } else if (loginInfo["firstName"].toText().isEmpty() && loginInfo["lastName"].toText().isEmpty()) {
        emit userInfoNeeded(loginInfo);
    } else {
        m_noticeTimer.stop();
        setState(Connecting, false);
        emit authenticated(loginInfo);
    }
}

void LoginView::setState(State state, bool canEnter)
{
    m_state = state;
    m_canEnter = canEnter;
    emit changed();
}
