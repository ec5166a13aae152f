#include "ui/popups/AlertMsg.h"

#include "common/AppContext.h"
#include "ui/UiContext.h"

using namespace Qt::StringLiterals;

AlertMsg::AlertMsg(UiContext &ui)
    : Popup(u"Ui/popups/AlertMsgComponent.qml"_s)
    , m_ui(ui)
{
    setName(u"AlertMsg"_s);
}

void AlertMsg::show(const QString &title, const QString &message, bool modal)
{
    m_title = title;
    m_message = message;
    emit textChanged();
    setModal(modal);
    m_ui.popups().add(*this);
}

void AlertMsg::centre()
{
    centreIn({QPointF(), m_ui.oslObj().device().screen().mainScreenBounds().size()});
    // In a window on a desktop, the middle of the screen may lie outside the stage.
    if (!m_ui.popups().visibleArea().contains(geometry())) {
        Popup::centre();
    }
}
