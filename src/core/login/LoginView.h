/*
 * Exposes a login form and its progress to QML, and hands an accepted login on by signal. QML
 * binds to the fields and the state and calls enterRoom; the outcome leaves as authenticated or,
 * when the names are still missing, as userInfoNeeded, both with the login record. The fields, the
 * notice page, its timer and the request are members, so they live and die with the view.
 */
#pragma once

#include "core/views/ClientView.h"
#include "platform/amf/Value.h"
#include "platform/device/HttpClient.h"
#include "platform/device/WebPage.h"
#include "ui/controls/FormField.h"

/// Logs the attendee into the link's room: through a form, or at once for a sign-on or a replay.
class LoginView : public ClientView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool canEnter READ canEnter NOTIFY changed)
    /// Why the last login was refused; empty in every other state.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(bool asksPhone MEMBER m_asksPhone CONSTANT)
    Q_PROPERTY(bool asksPassword READ asksPassword NOTIFY changed)
    Q_PROPERTY(FormField *txiEmail READ txiEmail CONSTANT)
    Q_PROPERTY(FormField *txiPhone READ txiPhone CONSTANT)
    Q_PROPERTY(FormField *txiPassword READ txiPassword CONSTANT)
    Q_PROPERTY(WebPage *noticePage READ noticePage CONSTANT)

public:
    enum State { Default, CheckingSSO, LoginFailed, SSOLoginFailed, Connecting };
    Q_ENUM(State)

    explicit LoginView(AppContext &oslObj);

    State state() const { return m_state; }
    bool canEnter() const { return m_canEnter; }
    QString failure() const;
    bool asksPassword() const;
    FormField *txiEmail() { return &m_email; }
    FormField *txiPhone() { return &m_phone; }
    FormField *txiPassword() { return &m_password; }
    WebPage *noticePage() { return &m_noticePage; }

    Q_INVOKABLE void enterRoom();

    void onViewActivate() override;
    bool swallowsBackKey() const override { return true; }

signals:
    // The one notify signal of state, canEnter, failure and asksPassword: a single emission makes
    // QML read all four again.
    void changed();
    void authenticated(const Value::Record &loginInfo);
    /// The login is accepted, but the service knows no name.
    void userInfoNeeded(const Value::Record &loginInfo);

private:
    void fillForm();
    void showNoticePage();
    void onReply(const std::optional<QByteArray> &reply);
    void setState(State state, bool canEnter);

    const bool m_isSSO;
    // Exposed to QML as CONSTANT, so bindings would miss a change made after construction.
    bool m_asksPhone;
    // Unlike m_canEnter it has no default here, so the constructor has to set it. m_isSSO is
    // declared earlier and is ready by then.
    State m_state;
    bool m_canEnter = true;
    FormField m_email{this};
    FormField m_phone{this};
    FormField m_password{this};
    WebPage m_noticePage{this};
    Timer m_noticeTimer;
    std::unique_ptr<HttpRequest> m_request;
};
