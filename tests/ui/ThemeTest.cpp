/*
 * Checks colours at three depths: the values that ThemeSelector derives and names, the contrast
 * arithmetic in stylesheet, and pixels grabbed from painted screens. The first three tests need no
 * window. The Theme tests show a small QML scene on a TestScreen, change that screen's own
 * selector and look at what was drawn.
 */
#include "ui/UiFixture.h"
#include "ui/theme/StyleSheet.h"

using namespace Qt::StringLiterals;

TEST(ThemeSelector, DerivesItsSlotsByTruncatedBrightnessSteps)
{
    ThemeSelector theme(nullptr);
    // The steps cut fractions off instead of rounding. A quarter of the way from #ff9c01 to white,
    // green is 156 + 24.75 = 180.75, kept as 180 (B4), and blue is 1 + 63.5 = 64.5, kept as 64
    // (40): FFB440. Rounding would give B5.
    const std::pair<const char *, const char *> barcelona[] = {
        {"color_1_1", "FFB440"},   {"color_1_2", "FFCD80"},    {"color_2_1", "AAA8A9"},
        {"color_3_1", "F6F6F6"},   {"color_3_2", "E8E7E8"},    {"color_3_3", "BAB8B9"},
        {"color_2_0", "717071"},   {"tab", "F9F9F9"},          {"tabHover", "EEEDED"},
        {"tabSelected", "E3E1E2"}, {"lightBGColor", "FCFCFC"}, {"darkBGColor", "666565"},
        {"chatBGColor", "FCFCFC"},
    };
    for (const auto &[slot, expected] : barcelona) {
        // rgb() sets the top byte to the alpha, which the mask takes off to leave six digits. A
        // slot that no longer exists reads as an invalid colour and fails as 000000.
        const QRgb color = theme.property(slot).value<QColor>().rgb() & RGB_MASK;
        EXPECT_EQ(ThemeSelector::getHexString(color), QString::fromLatin1(expected)) << slot;
    }

    theme.setTheme(ThemeSelector::THEME_2);
    EXPECT_EQ(theme.color_1_1().name(), u"#ff8c3f"_s);
    EXPECT_EQ(theme.color_2_0().name(), u"#475e6d"_s);
}

TEST(ThemeSelector, NamesItsColours)
{
    ThemeSelector theme(nullptr);
    const auto selection = [&theme] {
        return u"%1 %2"_s.arg(theme.selectedTheme()).arg(theme.selectedThemeId());
    };

    theme.setColors({0xF54296, 0x332244, 0xDBC1DB});
    EXPECT_EQ(selection(), u"Paris 3"_s);
    // The same three values as before: the selection now says Custom, while getThemeName() still
    // goes by the values.
    theme.setCustomColors({0xF54296, 0x332244, 0xDBC1DB});
    EXPECT_EQ(selection(), u"Custom 0"_s);
    EXPECT_EQ(theme.getThemeName(), u"Paris"_s);
    theme.setColors({0xF54296, 0x332245, 0xDBC1DB});
    EXPECT_EQ(selection(), u"Custom 0"_s);
    // Keeps the custom colours with 0x332245 in the middle. Two more changes follow before reset()
    // brings them back.
    theme.backup();
    theme.setColors({0, 0, 0});
    EXPECT_EQ(selection(), u"Company Default -1"_s);
    theme.setTheme(u"Atlantis"_s);
    EXPECT_EQ(selection(), u"Atlantis 1"_s);
    EXPECT_EQ(theme.getThemeName(), u"Barcelona"_s);
    theme.reset();
    EXPECT_EQ(theme.color_4_0().name(), u"#332245"_s);
}

TEST(StyleSheet, FindsReadableTextForAnyColour)
{
    EXPECT_NEAR(stylesheet::contrast(Qt::black, Qt::white), 21, 0.001);
    EXPECT_NEAR(stylesheet::contrast(QRgb{0x767676}, Qt::white), 4.54, 0.01);
    // The step is odd and changes both lower bytes, so 1034 colours spread over all three
    // channels.
    for (QRgb background = 0; background <= 0xFFFFFF; background += 0x3F71) {
        ASSERT_GE(stylesheet::contrast(stylesheet::textColorOn(background), background), 4.5) << background;
        // A colour on itself has a contrast of 1, the worst start, so it has to be replaced.
        ASSERT_GE(stylesheet::contrast(stylesheet::readableOn(background, background), background), 4.5)
            << background;
    }
    EXPECT_EQ(stylesheet::readableOn(Qt::darkRed, Qt::white), QColor(Qt::darkRed));
}

TEST(Theme, RecoloursWhatIsOnOneClientsScreenAndLeavesAnothersAlone)
{
    TestScreen one;
    TestScreen other;
    const auto source = uR"(ViewSkin {
        anchors.fill: parent; title: "Room"
        KTButton { objectName: "button"; type: KTButton.Action; text: "Go" }
    })"_s;
    one.showQml(source);
    other.showQml(source);

    one.ui.theme().setCustomColors({0x102060, 0xFFFFE0, 0x808080});

    EXPECT_EQ(one.window.grab(u"actionBar"_s).pixelColor(500, 5).name(), u"#d8d8d8"_s);
    EXPECT_EQ(one.window.grab(u"button"_s).pixelColor(40, 4).name(), u"#102060"_s);
    EXPECT_LT(one.window.item(u"Room"_s).property("color").value<QColor>().lightness(), 64);
    EXPECT_GT(one.window.item(u"Go"_s).property("color").value<QColor>().lightness(), 192);
    EXPECT_EQ(other.window.grab(u"button"_s).pixelColor(40, 4).name(), u"#ff9c01"_s);
}

TEST(Theme, LetsTheBarsSymbolsStandOutAlsoUnderThePointerInEveryNamedTheme)
{
    TestScreen screen;
    screen.showQml(uR"(ViewSkin {
        anchors.fill: parent; title: "Room"
        actionContent: KTImage { objectName: "symbol"; source: "Setting"; iconSize: Style.dp(40) }
    })"_s);
    for (const QLatin1String theme : ThemeSelector::THEME_NAMES) {
        screen.ui.theme().setTheme(theme);
        for (const bool hovered : {false, true}) {
            // The second point lies off the symbol and also ends the hovering left from the round
            // before.
            screen.window.hover(hovered ? screen.window.rectOf(u"symbol"_s).center() : QPointF(5, 300));
            EXPECT_GE(Window::strongestContrast(screen.window.grab(u"symbol"_s)), 3)
                << theme.data() << hovered;
        }
    }
}
