#pragma once

#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

class Device;

/// The QML engine of one client. It finds the floors' modules, fetches by the client's rules, and
/// reports each QML error as an uncaught error of the device.
class QmlEngine : private QQmlNetworkAccessManagerFactory, public QQmlEngine
{
public:
    explicit QmlEngine(Device &device);

private:
    QNetworkAccessManager *create(QObject *parent) override;
};
