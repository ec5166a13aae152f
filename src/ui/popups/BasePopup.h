#pragma once

#include "platform/device/Clock.h"
#include "ui/popups/Popup.h"

#include <QPointer>
#include <QQuickItem>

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
    BasePopup(Clock &clock, const QString &skin);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    bool showCloseButton() const { return m_showCloseButton; }
    void setShowCloseButton(bool show);

    /// The control that gets the keyboard focus once the popup stands. Only the first one is taken.
    Q_INVOKABLE void setInitialFocusComponent(QQuickItem *control);

    /// The close button's action: leaves the layer and raises `closed`, which `closeMe` does not.
    Q_INVOKABLE void removePopup();

signals:
    void headerChanged();
    void closed();

private:
    void focusInitialComponent();

    QString m_title;
    bool m_showHeader = true;
    bool m_showCloseButton = true;
    QPointer<QQuickItem> m_initialFocusComponent;
    Timer m_focusTimer;
};
