/*
 * Looks popups up in the layer by name and, by what it finds, opens, raises, replaces or closes
 * them. No pointer to a popup is kept here, so one that has closed by itself is simply not found
 * the next time. What is opened here belongs to the layer.
 */
#include "ui/popups/Notices.h"

#include "common/AppContext.h"
#include "ui/UiContext.h"

Notices::Notices(UiContext &ui)
    : m_ui(ui)
{
}

void Notices::setAlert(const QString &text, const QString &styleName, bool replace, bool modal)
{
    if (banner() && !replace) {
        m_ui.popups().bringToFront(*banner());
        return;
    }
    // The old banner leaves the layer at once, though it is deleted later, so the name then leads
    // to the new one.
    removeAlert();
    auto fresh = std::make_unique<StatusBanner>(text, styleName);
    fresh->setModal(modal);
    m_ui.popups().open(std::move(fresh));
}

void Notices::removeAlert()
{
    removeNotice(StatusBanner::NAME);
}

StatusBanner *Notices::banner() const
{
    return qobject_cast<StatusBanner *>(m_ui.popups().find(StatusBanner::NAME));
}

KTAlert *Notices::showNotice(const Notice &notice)
{
    const Popup *open = m_ui.popups().find(notice.name);
    const bool suppressed =
        !notice.dontShowKey.isEmpty() && m_ui.oslObj().myPreferences().dontShow.value(notice.dontShowKey);
    if (!open && !suppressed) {
        return &m_ui.popups().open(std::make_unique<KTAlert>(m_ui, notice));
    }
    // Suppression comes first: onSuppressed runs even while a window of that name is open. Without
    // a handler, such a window still comes to the front.
    if (suppressed && notice.onSuppressed) {
        notice.onSuppressed();
    } else if (open) {
        m_ui.popups().bringToFront(*open);
    }
    return nullptr;
}

void Notices::removeNotice(const QString &name)
{
    if (Popup *open = m_ui.popups().find(name)) {
        open->closeMe();
    }
}

void Notices::showHTMLIFrame(const QString &url, const QString &location, double widthRatio,
                             double heightRatio)
{
    if (url.isEmpty()) {
        removeNotice(HTMLPopupPanel::NAME);
        return;
    }
    if (!htmlIFrame()) {
        m_ui.popups().open(std::make_unique<HTMLPopupPanel>(m_ui.oslObj()));
    }
    htmlIFrame()->show(url, location, widthRatio, heightRatio);
}

HTMLPopupPanel *Notices::htmlIFrame() const
{
    return qobject_cast<HTMLPopupPanel *>(m_ui.popups().find(HTMLPopupPanel::NAME));
}

void Notices::closeAllPopups()
{
    // This does not go through closeMe(), so a subclass's override of it does not run.
    m_ui.popups().removeAll();
}
