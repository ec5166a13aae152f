/*
 * Sets up the Qt application, reports exceptions that escape event handlers, and passes links on
 * as signals. The static preparation has to run before the object is constructed, since Qt reads
 * those settings while starting up. After that each event goes through the notify override, and
 * links arrive either as file-open events or through the URL handler.
 */
#include "platform/device/Application.h"

#include "platform/device/ExpectedMessages.h"

#include <QDesktopServices>
#include <QFileOpenEvent>
#include <QFont>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QtWebView/qtwebviewfunctions.h>

#include <system_error>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace {

constexpr auto LINK_SCHEME = "ostrelin"_L1;

// Call it only inside a catch block: the bare throw rethrows the exception in flight, and with
// none in flight it would terminate the program.
UncaughtError describeCurrentException()
{
    UncaughtError error;
    try {
        throw;
    } catch (const std::exception &exception) {
        const auto *systemError = dynamic_cast<const std::system_error *>(&exception);
        // The number is 0 for exceptions that carry no system error code.
        error.number = systemError ? systemError->code().value() : 0;
        error.name = QString::fromLatin1(typeid(exception).name());
        error.message = QString::fromUtf8(exception.what());
    } catch (...) {
        error.name = u"unknown"_s;
    }
    return error;
}

} // namespace

void Application::prepare()
{
    quietExpectedMessages();
    // The client scales by its own rules, in device pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // It is the presenter who starts an outside video, and the web engine would wait for the attendee's tap.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --autoplay-policy=no-user-gesture-required");
    // Or the first web page would print the engine's whole set-up.
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s);
    setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebView::initialize();
}

Application::Application(int &argc, char **argv)
    : QGuiApplication(argc, argv)
{
    setApplicationName(u"Ostrelin"_s);
    setFont(QFont(u"Inter"_s));
    // Qt calls the method by this name, so renaming it means changing the string too.
    QDesktopServices::setUrlHandler(LINK_SCHEME, this, "openLink");
}

Application::~Application()
{
    QDesktopServices::unsetUrlHandler(LINK_SCHEME);
}

// Stops exceptions here, as they must not unwind through Qt's event loop, and returns false for
// the interrupted event.
bool Application::notify(QObject *receiver, QEvent *event)
{
    // Taken beforehand: the handler may destroy its receiver.
    const char *target = receiver->metaObject()->className();
    const QEvent::Type type = event->type();
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        UncaughtError error = describeCurrentException();
        error.trace =
            u"in event %1"_s.arg(QLatin1StringView(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)));
        error.target = QString::fromLatin1(target);
        emit uncaughtError(error);
        return false;
    }
}

bool Application::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        // On macOS the system delivers an opened link as this event rather than as a command-line
        // argument.
        openLink(static_cast<QFileOpenEvent *>(event)->url());
        return true;
    }
    return QGuiApplication::event(event);
}

void Application::openLink(const QUrl &link)
{
    emit invoked({link.toString()});
}
