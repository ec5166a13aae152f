#include "platform/device/ExpectedMessages.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// Qt keeps one handler for the whole process.
QtMessageHandler previousHandler = nullptr;

bool isExpected(QtMsgType type, const QString &message)
{
    if (type != QtWarningMsg) {
        return false;
    }
    // There is no sound server to connect to. The sound output says what that means, in plain words.
    if (message == "PulseAudioService: pa_context_connect() failed"_L1) {
        return true;
    }
    // Qt 6.4's web engine offers a few value types to QML that QML cannot take, and none of them is used.
    return message.startsWith("QWebEngine"_L1) && message.endsWith("You should not use it as a QML type."_L1);
}

void passUnexpected(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isExpected(type, message)) {
        previousHandler(type, context, message);
    }
}

} // namespace

void quietExpectedMessages()
{
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(passUnexpected);
    }
}
