#include "platform/rtmp/RtmpTransport.h"

#include <QCoreApplication>

namespace {

void deleteLeavingTransports()
{
    qDeleteAll(QCoreApplication::instance()->findChildren<RtmpTransport *>(Qt::FindDirectChildrenOnly));
}

} // namespace

void RtmpTransport::Release::operator()(RtmpTransport *transport) const
{
    transport->disconnect();
    // A transport may still be taking leave when the program ends. It must then go before the application
    // does, because Qt's HTTP thread cannot wind down without one.
    transport->setParent(QCoreApplication::instance());
    qRemovePostRoutine(deleteLeavingTransports);
    qAddPostRoutine(deleteLeavingTransports);
    transport->takeLeave();
}
