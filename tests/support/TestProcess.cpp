#include "support/TestProcess.h"

#include "platform/device/Application.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {

/// What the tests, the client and the programs they start would keep in the user's home (Qt's own test
/// folders, the web engine's caches) goes to a home in the build folder, and the folder of the session's
/// running programs, which a machine without a login session lacks, is made there too.
void keepOutOfTheUsersHome()
{
    const QString home = QStringLiteral(BUILD_FOLDER "/test-home");
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        qunsetenv(name);
    }
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
}

} // namespace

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
    keepOutOfTheUsersHome();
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
