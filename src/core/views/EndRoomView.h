#pragma once

#include "core/room/EndOfRoom.h"
#include "core/views/ClientView.h"
#include "platform/device/WebPage.h"

/// The last screen of a stay: why the room ended, and the room's end page.
class EndRoomView : public ClientView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")
    Q_PROPERTY(QString message MEMBER m_message CONSTANT)
    Q_PROPERTY(WebPage *endPage READ endPage CONSTANT)

public:
    EndRoomView(AppContext &oslObj, const EndRoomInfo &info);

    WebPage *endPage() { return &m_endPage; }
    bool swallowsBackKey() const override { return true; }

private:
    QString m_message;
    WebPage m_endPage{this};
};
