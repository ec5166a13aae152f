/*
 * Sets up the parts of one client, putting the system's own folder and name in place of empty
 * options, and passes the application's signals on as its own. The virtual methods after that are
 * thin calls to the system.
 */
#include "platform/device/Device.h"

#include "platform/device/Application.h"

#include <QDesktopServices>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QString systemDescription()
{
    // Qt calls the system "iOS", while the client knows it by the names of its devices.
    return QSysInfo::productType() == "ios"_L1 ? u"iPhone OS "_s + QSysInfo::productVersion()
                                               : QSysInfo::prettyProductName();
}

} // namespace

Device::Device(Clock &clock, const Options &options)
    : m_clock(clock)
    , m_http(clock)
    , m_store(options.storeFolder.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                  : options.storeFolder)
    , m_screen(options.dpi)
    , m_osDescription(options.osDescription.isEmpty() ? systemDescription() : options.osDescription)
{
    // The cast gives null under any other application class, and then neither signal is ever
    // passed on.
    if (const auto *application = qobject_cast<Application *>(QCoreApplication::instance())) {
        connect(application, &Application::invoked, this, &Device::invoked);
        connect(application, &Application::uncaughtError, this, &Device::uncaughtError);
    }
}

QString Device::versionNumber()
{
    return QStringLiteral(OSTRELIN_VERSION);
}

void Device::openAddress(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}

void Device::setKeepAwake(bool awake)
{
    // A repeated true keeps the KeepAwake already held, and one false ends it however many came
    // before.
    if (!awake) {
        m_keepAwake.reset();
    } else if (!m_keepAwake) {
        m_keepAwake.emplace();
    }
}

void Device::exit(int status)
{
    QCoreApplication::exit(status);
}
