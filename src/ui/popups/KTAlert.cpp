/*
 * Turns a Notice into a popup window: the constructor starts the closing timer, if a time is
 * given, and fills the button list. The notice's contents are offered as properties, and clicks
 * come back through the invokable methods. Both the timer and a closing click end in closeMe(),
 * which takes the window out of its layer.
 */
#include "ui/popups/KTAlert.h"

#include "common/AppContext.h"
#include "ui/UiContext.h"

using namespace Qt::StringLiterals;

KTAlert::KTAlert(UiContext &ui, Notice notice)
    : Popup(u"Ui/popups/KTAlertComponent.qml"_s)
    , m_ui(ui)
    , m_notice(std::move(notice))
    , m_borderColor(ui.theme().color_4_0())
    , m_closeTimer(ui.oslObj().clock(), [this] { closeMe(); })
{
    setName(m_notice.name);
    if (m_notice.closeTime) {
        m_closeTimer.start(*m_notice.closeTime);
    }
    if (m_notice.functionButton1) {
        setFunctionButton(*m_notice.functionButton1, 1);
    }
    if (m_notice.functionButton2) {
        setFunctionButton(*m_notice.functionButton2, 2);
    }
}

QColor KTAlert::backgroundColor() const
{
    return m_notice.backgroundColor.isValid() ? m_notice.backgroundColor : ThemeSelector::colorBackground();
}

QString KTAlert::cancelLabel() const
{
    return m_notice.showCancel ? m_ui.text(u"buttons"_s, u"CANCEL"_s) : m_ui.text(u"generic"_s, u"OK"_s);
}

QVariantList KTAlert::functionButtons() const
{
    QVariantList buttons;
    for (const KTAdvancedButton &button : m_functionButtons) {
        buttons.append(QVariant::fromValue(button));
    }
    return buttons;
}

void KTAlert::setFunctionButton(const KTAdvancedButton &button, int position)
{
    // A position past the end appends, so a notice with only its second button has it at index 0,
    // since 2 > 0 holds for the empty list.
    if (position > m_functionButtons.size()) {
        m_functionButtons.append(button);
    } else {
        m_functionButtons[std::max(position, 1) - 1] = button;
    }
    emit functionButtonsChanged();
}

void KTAlert::clickFunctionButton(int index)
{
    // A copy, because the handler may replace its button.
    const KTAdvancedButton button = m_functionButtons.value(index);
    if (!button.isEnabled()) {
        return;
    }
    button.clickHandler();
    // If the handler has already closed the window, closeMe() finds no layer and does nothing.
    if (button.closeAfterClick) {
        closeMe();
    }
}

void KTAlert::setDontShow(bool dontShow)
{
    m_ui.oslObj().myPreferences().dontShow[m_notice.dontShowKey] = dontShow;
}

void KTAlert::centre()
{
    // The notice holds a QPointer, so an item destroyed meanwhile reads as null and the stage is
    // used.
    if (const QQuickItem *over = m_notice.parent) {
        centreIn(over->mapRectToScene(over->boundingRect()));
    } else {
        Popup::centre();
    }
}
