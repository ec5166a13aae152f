/*
 * Keeps the end message and starts loading the end page on construction.
 */
#include "core/views/EndRoomView.h"

using namespace Qt::StringLiterals;

EndRoomView::EndRoomView(AppContext &oslObj, const EndRoomInfo &info)
    : ClientView(oslObj, u"views/EndRoomViewSkin.qml"_s)
    , m_message(info.message)
{
    m_endPage.load(info.endURL);
}
