#pragma once

#include "platform/device/Clock.h"
#include "ui/popups/PopupLayer.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>

/// A popup with a header that drags it and a close button.
class BasePopup : public Popup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(bool showHeader READ showHeader NOTIFY headerChanged)
    Q_PROPERTY(bool showCloseButton READ showCloseButton NOTIFY headerChanged)

public:
    /// What the popup's own controls run to accept or to cancel it. The popup only holds it.
    using Handler = std::function<void()>;

    BasePopup(Clock &clock, const QString &skin);

    /// Opens the popup in the layer, which owns it from then on. It is never modal, and may open hidden.
    template <typename Kind>
    static Kind &showPopup(PopupLayer &layer, std::unique_ptr<Kind> popup, bool visible = true,
                           Handler okHandler = {}, Handler cancelHandler = {})
    {
        popup->setHandlers(std::move(okHandler), std::move(cancelHandler));
        popup->setVisible(visible);
        return layer.open(std::move(popup));
    }

    const Handler &okHandler() const { return m_okHandler; }
    const Handler &cancelHandler() const { return m_cancelHandler; }
    void setHandlers(Handler okHandler, Handler cancelHandler);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    bool showCloseButton() const { return m_showCloseButton; }
    void setShowCloseButton(bool show);

    /// The control that gets the keyboard focus once the popup stands. Only the first one is taken.
    Q_INVOKABLE void setInitialFocusComponent(QQuickItem *control);

    /// The close button's action: drops the handlers, leaves the layer and raises `closed`, none of which
    /// `closeMe` does.
    Q_INVOKABLE void removePopup();

signals:
    void headerChanged();
    void closed();

private:
    void focusInitialComponent();

    QString m_title;
    bool m_showHeader = true;
    bool m_showCloseButton = true;
    Handler m_okHandler;
    Handler m_cancelHandler;
    QPointer<QQuickItem> m_initialFocusComponent;
    Timer m_focusTimer;
};
