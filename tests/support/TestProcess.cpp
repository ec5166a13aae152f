#include "support/TestProcess.h"

#include "platform/device/Application.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

void prepareTestProcess()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The web engine refuses to run its sandbox as root.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // Tests stay off the speakers. One that needs a sound server starts its own.
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    QStandardPaths::setTestModeEnabled(true);
    Application::prepare();
}

QString sourcePath(const QString &relativePath)
{
    return QDir(QStringLiteral(SOURCE_FOLDER)).filePath(relativePath);
}

QByteArray readSourceFile(const QString &relativePath)
{
    QFile file(sourcePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("Cannot read %s", qPrintable(file.fileName()));
    }
    return file.readAll();
}
