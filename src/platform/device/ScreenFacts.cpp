/*
 * Settles the density once, at construction, but asks for the main screen's bounds at each call;
 * without a screen, the stage size stands in for them.
 */
#include "platform/device/ScreenFacts.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array DENSITY_CLASSES{160, 240, 320, 480};

double mainScreenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->physicalDotsPerInch() : 0;
    // Projectors and virtual screens may report no physical size.
    return std::isfinite(dpi) && dpi > 0 ? dpi : DENSITY_CLASSES.front();
}

} // namespace

ScreenFacts::ScreenFacts(double dpi)
    : m_dpi(dpi > 0 ? dpi : mainScreenDpi())
{
}

int ScreenFacts::densityClass() const
{
    // On a tie the first, lower class wins: 200 is 40 away from both 160 and 240, and gives 160.
    return std::ranges::min(DENSITY_CLASSES, {}, [this](int density) { return std::abs(density - m_dpi); });
}

QRect ScreenFacts::mainScreenBounds() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect({}, m_stageSize);
}

void ScreenFacts::setStageSize(QSize size)
{
    // The new size is stored before the signal, so listeners read it; an equal size signals
    // nothing.
    if (std::exchange(m_stageSize, size) != size) {
        emit stageSizeChanged();
    }
}
