#pragma once

#include "platform/amf/Value.h"
#include "ui/popups/BaseMobilePopup.h"

class AppContext;
class UiContext;

/// Asks whether the attendee is still there, and closes by itself when no answer comes in time.
class PresencePopupManager : public BaseMobilePopup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(int fontSize MEMBER m_fontSize CONSTANT)

public:
    static constexpr QLatin1StringView WINDOW_NAME{"PresenceManagerWindow"};

    /// The server's check. It is dropped while an earlier one is open, and for a presenter unless it is a
    /// test.
    static void pollPresenceManager(UiContext &ui, const Value &info);

    PresencePopupManager(AppContext &oslObj, const Value &info);

    Q_INVOKABLE void answer();

private:
    void updateSize(const Value &size);
    void onShow(const Value &info);

    AppContext &m_oslObj;
    const bool m_isTest;
    int m_fontSize = 0;
    Timer m_closeTimer;
};
