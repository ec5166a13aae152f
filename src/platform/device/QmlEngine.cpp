/*
 * Builds an engine that gets its network managers from create and turns each QML warning into an
 * UncaughtError emitted on the device.
 */
#include "platform/device/QmlEngine.h"

#include "platform/device/Device.h"

using namespace Qt::StringLiterals;

QmlEngine::QmlEngine(Device &device)
{
    addImportPath(u"qrc:/qt/qml"_s);
    setNetworkAccessManagerFactory(this);
    // With the device as context, the connection ends when the device is destroyed, and the
    // captured reference goes with it.
    connect(this, &QQmlEngine::warnings, &device, [&device](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings) {
            UncaughtError error;
            error.kind = UncaughtError::Kind::QmlError;
            error.message = warning.description();
            error.target = u"%1:%2"_s.arg(warning.url().fileName()).arg(warning.line());
            emit device.uncaughtError(error);
        }
    });
}

QNetworkAccessManager *QmlEngine::create(QObject *parent)
{
    return new NetworkAccess(parent);
}
