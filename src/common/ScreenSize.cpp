#include "common/ScreenSize.h"

#include "platform/device/ScreenFacts.h"

#include <cmath>

namespace ScreenSize {

double FACTOR(const ScreenFacts &screen)
{
    constexpr double BASE_DENSITY = 160;
    return screen.densityClass() / BASE_DENSITY;
}

bool IS_TABLET(const ScreenFacts &screen)
{
    constexpr double LARGEST_PHONE_INCHES = 6;
    return std::hypot(screen.stageSize().width(), screen.stageSize().height()) / screen.dpi()
           > LARGEST_PHONE_INCHES;
}

} // namespace ScreenSize
