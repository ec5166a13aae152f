#include "platform/rtmp/RtmpTransport.h"

#include <QCoreApplication>

void RtmpTransport::Release::operator()(RtmpTransport *transport) const
{
    transport->disconnect();
    // The application clears up after a transport that is still taking leave when the program ends.
    transport->setParent(QCoreApplication::instance());
    transport->takeLeave();
}
