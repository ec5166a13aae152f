/*
 * Checks how sizes scale with pixel density and stage size, and where a phone ends and a tablet
 * begins.
 */
#include "common/Constants.h"

#include "common/ScreenSize.h"
#include "platform/device/ScreenFacts.h"

#include <gtest/gtest.h>

TEST(Constants, ScalesByDensityAndByStage)
{
    // Height scales against 768 and width against 1024: a 1536 stage turns 40 into 80. The last
    // two screens measure about 4.5 inches, and their results are a further 1.5 times larger: 40 *
    // 720 / 768 * 1.5 = 56.25.
    const struct
    {
        double dpi;
        QSize stage;
        double byDensity, byHeight, byWidth;
    } cases[] = {
        {160, {1024, 768}, 14, 40, 210},
        {264, {2048, 1536}, 21, 80, 420},
        {326, {1280, 720}, 28, 56.25, 393.75},
        {480, {1920, 1080}, 42, 84.375, 590.625},
    };
    for (const auto &[dpi, stage, byDensity, byHeight, byWidth] : cases) {
        ScreenFacts screen(dpi);
        screen.setStageSize(stage);
        const Constants constants(screen);
        EXPECT_EQ(constants.getDPIBasedValue(14), byDensity) << dpi;
        EXPECT_EQ(constants.getResolutionHBasedValue(40), byHeight) << dpi;
        EXPECT_EQ(constants.getResolutionWBasedValue(210), byWidth) << dpi;
    }
}

TEST(Constants, TakesExactlySixInchesForAPhone)
{
    // At 100 dpi a 480 by 360 stage has a diagonal of 600 pixels, exactly 6 inches, which is still
    // a phone. One more pixel tips it over.
    ScreenFacts screen(100);
    screen.setStageSize({480, 360});
    EXPECT_FALSE(ScreenSize::IS_TABLET(screen));
    screen.setStageSize({481, 360});
    EXPECT_TRUE(ScreenSize::IS_TABLET(screen));
}

TEST(Constants, KeepsTheNamedSizesThroughARotation)
{
    ScreenFacts screen(160);
    const Constants constants(screen);
    // The stage changes after constants was built: the named size stays at 40, while the method
    // reads the new height, 1536, and doubles.
    screen.setStageSize({768, 1536});
    EXPECT_EQ(constants.BUTTON_HEIGHT, 40);
    EXPECT_EQ(constants.getResolutionHBasedValue(40), 80);
}
