/*
 * Scales sizes by the screen's density or by the stage's share of the reference stage.
 */
#include "common/Constants.h"

#include "common/ScreenSize.h"
#include "platform/device/ScreenFacts.h"

namespace {

/// The stage on which a tablet shows every size unscaled.
constexpr QSize REFERENCE_STAGE{1024, 768};

} // namespace

// The size members call the scaling methods during construction, so m_screen must stay declared
// before them.
Constants::Constants(const ScreenFacts &screen)
    : m_screen(screen)
{
}

double Constants::getDPIBasedValue(double value) const
{
    return value * ScreenSize::FACTOR(m_screen);
}

double Constants::getResolutionHBasedValue(double value) const
{
    // On a stage 1536 high, 40 becomes 80 on a tablet and 120 on a phone.
    return m_screen.stageSize().height() * phoneFactor() * value / REFERENCE_STAGE.height();
}

double Constants::getResolutionWBasedValue(double value) const
{
    return m_screen.stageSize().width() * phoneFactor() * value / REFERENCE_STAGE.width();
}

double Constants::phoneFactor() const
{
    return ScreenSize::IS_TABLET(m_screen) ? 1 : 1.5;
}
