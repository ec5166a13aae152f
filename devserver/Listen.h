#pragma once

#include <QTcpServer>

#include <stdexcept>

namespace devserver {

/// Listens on loopback; port 0 takes a free one. Throws, with a line for a person to read, when it cannot.
inline void listen(QTcpServer &server, quint16 port)
{
    if (!server.listen(QHostAddress::LocalHost, port)) {
        const bool isTaken = server.serverError() == QAbstractSocket::AddressInUseError;
        const std::string reason =
            isTaken ? "is taken." : "cannot be opened: " + server.errorString().toStdString();
        throw std::runtime_error("Port " + std::to_string(port) + ' ' + reason);
    }
}

} // namespace devserver
