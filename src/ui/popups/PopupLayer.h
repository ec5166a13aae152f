#pragma once

#include "ui/components/ComponentListModel.h"
#include "ui/popups/Popup.h"

#include <memory>

class ScreenFacts;
class SoftKeyboard;

/// The popups that float above every view, from back to front.
class PopupLayer : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The layer belongs to Ui.")
    Q_PROPERTY(ComponentListModel *popups READ popups CONSTANT)
    Q_PROPERTY(Popup *focusedPopup READ focusedPopup NOTIFY focusedPopupChanged)

public:
    PopupLayer(const ScreenFacts &screen, const SoftKeyboard &keyboard);
    ~PopupLayer() override;

    /// Shows a popup that stays its owner's. It may outlive its time in the layer, and be added again.
    void add(Popup &popup);

    /// Shows a popup that the layer owns, and deletes some time after it has been removed.
    template <typename Kind>
    Kind &open(std::unique_ptr<Kind> popup)
    {
        Kind &opened = *popup.release();
        opened.setParent(this);
        add(opened);
        return opened;
    }

    void remove(Popup &popup);
    void removeAll();
    void bringToFront(const Popup &popup) { m_popups.moveToEnd(popup); }

    /// The open popup of that name, or null.
    Popup *find(const QString &name) const;
    int count() const { return m_popups.rowCount(); }
    Popup *at(int index) const { return static_cast<Popup *>(m_popups.at(index)); }
    ComponentListModel *popups() { return &m_popups; }
    /// The frontmost visible popup that takes the keyboard focus; null leaves the focus to the view.
    Popup *focusedPopup() const { return m_focusedPopup; }

    QSizeF stageSize() const;
    /// The stage without what the soft keyboard covers.
    QRectF visibleArea() const;

signals:
    void focusedPopupChanged();
    /// A `BasePopup` was closed with its close button.
    void popupClosed();

private:
    void chooseFocusedPopup();
    void forEachPopup(void (Popup::*step)());

    const ScreenFacts &m_screen;
    const SoftKeyboard &m_keyboard;
    ComponentListModel m_popups{this};
    Popup *m_focusedPopup = nullptr;
};
