#pragma once

#include "core/views/ClientView.h"
#include "platform/amf/Value.h"
#include "ui/controls/FormField.h"

/// Asks for the attendee's names when a login was accepted without any.
class UserInfoView : public ClientView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")
    Q_PROPERTY(FormField *txiFirstName READ txiFirstName CONSTANT)
    Q_PROPERTY(FormField *txiLastName READ txiLastName CONSTANT)
    Q_PROPERTY(bool connecting MEMBER m_connecting NOTIFY connectingChanged)

public:
    UserInfoView(AppContext &oslObj, Value::Record loginInfo);

    FormField *txiFirstName() { return &m_firstName; }
    FormField *txiLastName() { return &m_lastName; }

    Q_INVOKABLE void enter();

    /// Going back to the login view would allow a second login beside the one that is connecting.
    bool swallowsBackKey() const override { return m_connecting; }

signals:
    void connectingChanged();
    void authenticated(const Value::Record &loginInfo);

private:
    Value::Record m_loginInfo;
    FormField m_firstName{this};
    FormField m_lastName{this};
    bool m_connecting = false;
};
