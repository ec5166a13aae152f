/*
 * Keeps a popup's header and handlers, gives its first control the focus once the skin is made and
 * again after a delay, and takes it off its layer on request.
 */
#include "ui/popups/BasePopup.h"

namespace {

/// A device may take the focus away again while its keyboard slides in, so it is given twice.
constexpr std::chrono::milliseconds SECOND_FOCUS_DELAY{500};

} // namespace

BasePopup::BasePopup(Clock &clock, const QString &skin)
    : Popup(skin)
    , m_focusTimer(clock, [this] { focusInitialComponent(); })
{
    // The control has to be named before this signal; a later one gets no focus from here.
    connect(this, &SkinnedComponent::creationComplete, this, [this] {
        if (m_initialFocusComponent) {
            focusInitialComponent();
            m_focusTimer.start(SECOND_FOCUS_DELAY);
        }
    });
}

void BasePopup::setTitle(const QString &title)
{
    m_title = title;
    emit headerChanged();
}

void BasePopup::setShowHeader(bool show)
{
    m_showHeader = show;
    emit headerChanged();
}

void BasePopup::setShowCloseButton(bool show)
{
    m_showCloseButton = show;
    emit headerChanged();
}

void BasePopup::setHandlers(Handler okHandler, Handler cancelHandler)
{
    m_okHandler = std::move(okHandler);
    m_cancelHandler = std::move(cancelHandler);
}

void BasePopup::setInitialFocusComponent(QQuickItem *control)
{
    if (!m_initialFocusComponent) {
        m_initialFocusComponent = control;
    }
}

void BasePopup::removePopup()
{
    setHandlers({}, {});
    PopupLayer *from = layer();
    if (from) {
        // The layer is held in from, and the popup must outlive this call, as both signals follow.
        from->remove(*this);
        emit closed();
        emit from->popupClosed();
    }
}

void BasePopup::focusInitialComponent()
{
    // The timer may fire after the popup has closed.
    if (isOpen() && m_initialFocusComponent) {
        m_initialFocusComponent->forceActiveFocus();
    }
}
