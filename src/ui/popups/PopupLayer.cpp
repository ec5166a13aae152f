/*
 * Keeps the open popups in one list from back to front and derives the focused one from it when
 * order, membership or visibility changes. add() and remove() set and clear a popup's m_layer
 * along with its place in the list. Changes of the stage or the keyboard size or centre the open
 * popups again.
 */
#include "ui/popups/PopupLayer.h"

#include "platform/device/ScreenFacts.h"
#include "platform/device/SoftKeyboard.h"

using namespace Qt::StringLiterals;

PopupLayer::PopupLayer(const ScreenFacts &screen, const SoftKeyboard &keyboard)
    : SkinnedComponent(u"Ui/popups/PopupLayerSkin.qml"_s)
    , m_screen(screen)
    , m_keyboard(keyboard)
{
    connect(&m_popups, &ComponentListModel::rowsRemoved, this, &PopupLayer::chooseFocusedPopup);
    connect(&m_popups, &ComponentListModel::rowsMoved, this, &PopupLayer::chooseFocusedPopup);
    connect(&screen, &ScreenFacts::stageSizeChanged, this, [this] { forEachPopup(&Popup::setValidSize); });
    connect(&keyboard, &SoftKeyboard::heightChanged, this, [this] { forEachPopup(&Popup::centre); });
}

PopupLayer::~PopupLayer()
{
    // Popups that belong to others may outlive the layer; with the pointer left set, their
    // closeMe() would call into a destroyed object.
    for (int index = 0; index < count(); ++index) {
        at(index)->m_layer = nullptr;
    }
}

void PopupLayer::add(Popup &popup)
{
    if (popup.isOpen()) {
        bringToFront(popup);
        return;
    }
    // setValidSize() returns early without a layer, so the pointer comes first.
    popup.m_layer = this;
    popup.setValidSize();
    // remove() leaves this connection in place, so a popup added again would otherwise be
    // connected twice.
    connect(&popup, &Popup::visibleChanged, this, &PopupLayer::chooseFocusedPopup, Qt::UniqueConnection);
    m_popups.append(popup);
    chooseFocusedPopup();
}

void PopupLayer::remove(Popup &popup)
{
    if (popup.m_layer != this) {
        return;
    }
    popup.m_layer = nullptr;
    m_popups.remove(popup);
    if (popup.parent() == this) {
        // Deletion waits for the event loop, because the call may come from the popup's own
        // closeMe() and removed() is still to be emitted.
        popup.deleteLater();
    }
    emit popup.removed();
}

void PopupLayer::removeAll()
{
    while (count() > 0) {
        remove(*at(0));
    }
}

Popup *PopupLayer::find(const QString &name) const
{
    for (int index = 0; index < count(); ++index) {
        if (at(index)->name() == name) {
            return at(index);
        }
    }
    return nullptr;
}

QSizeF PopupLayer::stageSize() const
{
    return m_screen.stageSize();
}

QRectF PopupLayer::visibleArea() const
{
    // A stage of 800 by 600 with a keyboard 250 high leaves 800 by 350.
    return {QPointF(), stageSize() - QSizeF(0, m_keyboard.height())};
}

void PopupLayer::chooseFocusedPopup()
{
    Popup *chosen = nullptr;
    // The list runs from back to front, so the last match wins.
    for (int index = 0; index < count(); ++index) {
        if (at(index)->isVisible() && at(index)->takesFocus()) {
            chosen = at(index);
        }
    }
    if (std::exchange(m_focusedPopup, chosen) != chosen) {
        emit focusedPopupChanged();
    }
}

void PopupLayer::forEachPopup(void (Popup::*step)())
{
    for (int index = 0; index < count(); ++index) {
        (at(index)->*step)();
    }
}
