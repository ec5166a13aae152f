#include "core/Ostrelin.h"
#include "platform/device/Application.h"
#include "ui/StageWindow.h"

#include <QRegularExpression>

#include <span>

using namespace Qt::StringLiterals;

namespace {

/// Qt takes this option off the command line and applies it only when the window shows, but the client
/// fixes some of its sizes before that.
QSize requestedWindowSize(std::span<char *> arguments)
{
    const QRegularExpression option(uR"(-(?:qwindow)?geometry (\d+)x(\d+))"_s);
    const auto match = option.match(QStringList(arguments.begin(), arguments.end()).join(u' '));
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    return size.isEmpty() ? ScreenFacts::DEFAULT_STAGE_SIZE : size;
}

} // namespace

int main(int argc, char **argv)
{
    const QSize windowSize = requestedWindowSize({argv, argv + argc});
    Application::prepare();
    const Application application(argc, argv);

    const Settings settings(QProcessEnvironment::systemEnvironment());
    Clock clock;
    Device device(clock, {.osDescription = settings.device(), .dpi = settings.dpi(), .storeFolder = {}});
    device.screen().setStageSize(windowSize);

    Ostrelin client(device, settings);
    client.onInvoke(Application::arguments().sliced(1));

    StageWindow window(client.ui());
    window.setTitle(Application::applicationName());
    window.show();
    return Application::exec();
}
