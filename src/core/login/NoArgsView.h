#pragma once

#include "common/InvocationArguments.h"
#include "core/views/ClientView.h"
#include "platform/device/HttpClient.h"
#include "ui/controls/FormField.h"

/// The first view when no link was given: it asks for the address of a room's login-information page,
/// whose reply stands in for a link.
class NoArgsView : public ClientView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")
    Q_PROPERTY(FormField *loginUrl READ loginUrl CONSTANT)
    Q_PROPERTY(bool fetching READ isFetching NOTIFY changed)
    Q_PROPERTY(bool showError MEMBER m_showError NOTIFY changed)

public:
    explicit NoArgsView(AppContext &oslObj);

    FormField *loginUrl() { return &m_loginUrl; }
    bool isFetching() const { return m_request != nullptr; }

    Q_INVOKABLE void fetch();

signals:
    void changed();
    void argumentsFetched(const InvocationArguments &arguments);

private:
    void onReply(const std::optional<QByteArray> &reply);

    FormField m_loginUrl{this};
    bool m_showError = false;
    std::unique_ptr<HttpRequest> m_request;
};
