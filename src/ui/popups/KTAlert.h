#pragma once

#include "platform/device/Clock.h"
#include "ui/popups/KTAdvancedButton.h"
#include "ui/popups/Popup.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <optional>

class UiContext;

/// What an alert window shows and offers.
struct Notice
{
    QString name;
    QString title;
    /// Shown as plain text.
    QString message;
    /// The least height, at 160 dpi. The window grows with its message.
    double height = 180;
    /// The name of a packaged picture, or empty.
    QString image = QString();
    QColor backgroundColor = QColor();
    std::optional<std::chrono::milliseconds> closeTime = std::nullopt;
    /// Without it, the button that closes the window reads "OK".
    bool showCancel = true;
    /// What the window is centred over, in place of the stage.
    QPointer<QQuickItem> parent = nullptr;
    /// With a key, the window offers not to be shown again.
    QString dontShowKey = QString();
    std::optional<KTAdvancedButton> functionButton1 = std::nullopt;
    std::optional<KTAdvancedButton> functionButton2 = std::nullopt;
    /// Called in place of the window once the user has asked not to see it again.
    std::function<void()> onSuppressed = nullptr;
};

/// A named alert window: a message, a cancel button and up to two function buttons.
class KTAlert : public Popup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(double leastHeight READ leastHeight CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(QColor borderColor READ borderColor CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(bool offersDontShow READ offersDontShow CONSTANT)
    Q_PROPERTY(QVariantList functionButtons READ functionButtons NOTIFY functionButtonsChanged)

public:
    KTAlert(UiContext &ui, Notice notice);

    QString title() const { return m_notice.title; }
    QString message() const { return m_notice.message; }
    QString image() const { return m_notice.image; }
    double leastHeight() const { return m_notice.height; }
    QColor backgroundColor() const;
    QColor borderColor() const { return m_borderColor; }
    QString cancelLabel() const;
    bool offersDontShow() const { return !m_notice.dontShowKey.isEmpty(); }
    QVariantList functionButtons() const;

    /// Puts the button at a position counted from 1, in place of the one there or after the last.
    void setFunctionButton(const KTAdvancedButton &button, int position);

    Q_INVOKABLE void clickFunctionButton(int index);
    Q_INVOKABLE void setDontShow(bool dontShow);

    void centre() override;

signals:
    void functionButtonsChanged();

private:
    UiContext &m_ui;
    Notice m_notice;
    QColor m_borderColor;
    QList<KTAdvancedButton> m_functionButtons;
    Timer m_closeTimer;
};
