/*
 * Looks up fixed colours by role, notice id or vote number, and shades other colours until they
 * stand out from a background. All the rules for legibility rest on one contrast ratio: it decides
 * between white and dark text, and that decision in turn tells whether a colour has to be
 * lightened or darkened.
 */
#include "ui/theme/StyleSheet.h"

#include "ui/theme/ThemeSelector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The contrasts that the web's accessibility guidelines ask of text, and of symbols and the edges of
// controls.
constexpr double READABLE_CONTRAST = 4.5;
constexpr double VISIBLE_CONTRAST = 3;
constexpr int SHADE_STEP = 5;

constexpr QRgb DARK_TEXT = 0x17191C;
constexpr QRgb PRESENTER_NAME = 0x1F5BC4;
constexpr QRgb MODERATOR_NAME = 0x6B3FC9;

constexpr QRgb NEUTRAL_NOTICE = 0x5B6472;
constexpr QRgb GOOD_NOTICE = 0x17794A;
constexpr QRgb WARNING_NOTICE = 0xB4480B;
constexpr std::array NOTICE_COLORS{
    std::pair{"AttendeeChatDisabled"_L1, WARNING_NOTICE},
    std::pair{"ClosingRoom"_L1, WARNING_NOTICE},
    std::pair{"Privatized"_L1, WARNING_NOTICE},
    std::pair{"RoomRemainingOpen"_L1, GOOD_NOTICE},
    std::pair{"Unprivatized"_L1, GOOD_NOTICE},
    std::pair{"WelcomeMessage"_L1, GOOD_NOTICE},
};

constexpr std::array<QRgb, 8> VOTE_COLORS{0x3B7DE9, 0xF08A24, 0x27A567, 0xDE4A52,
                                          0x8A63E0, 0x17A5AD, 0xE0B318, 0xD65BA6};

double relativeLuminance(const QColor &color)
{
    // Channel values are not proportional to light, so they are made linear before they are
    // weighted: a grey of 0x80 gives about 0.22 and not 0.5.
    const auto linear = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

/// The colour itself if it stands out so far from the background, else the nearest shade that does.
QColor shadeWithContrast(const QColor &color, const QColor &background, double minimum)
{
    const int direction = stylesheet::textColorOn(background) == Qt::white ? 1 : -1;
    // Step 0 tries the colour itself. Pure yellow on white fails until it is darkened by 55
    // percent, to 0x727200. If even 95 percent is not enough, the text colour for the background
    // is taken.
    for (int step = 0; step < 100; step += SHADE_STEP) {
        const QColor shade = ThemeSelector::getDerivedColor(color, direction * step);
        if (stylesheet::contrast(shade, background) >= minimum) {
            return shade;
        }
    }
    return stylesheet::textColorOn(background);
}

} // namespace

namespace stylesheet {

QColor nameColor(int role)
{
    if (role < 2) {
        return ThemeSelector::colorText();
    }
    return role == 2 ? PRESENTER_NAME : MODERATOR_NAME;
}

QColor noticeColor(const QString &noticeId)
{
    const auto *found =
        std::ranges::find_if(NOTICE_COLORS, [&](const auto &row) { return row.first == noticeId; });
    return found != NOTICE_COLORS.end() ? found->second : NEUTRAL_NOTICE;
}

QColor voteColor(int number)
{
    // Numbers below 1 count as 1, since a negative one would turn into a huge index. Choice 9 gets
    // the first colour again.
    return VOTE_COLORS.at(static_cast<size_t>(std::max(number, 1) - 1) % VOTE_COLORS.size());
}

double contrast(const QColor &one, const QColor &other)
{
    // The 0.05 keeps black from causing a division by zero, and makes white on black 1.05 / 0.05 =
    // 21.
    const double ratio = (relativeLuminance(one) + 0.05) / (relativeLuminance(other) + 0.05);
    return std::max(ratio, 1 / ratio);
}

QColor textColorOn(const QColor &background)
{
    if (contrast(Qt::white, background) >= READABLE_CONTRAST) {
        return Qt::white;
    }
    // White fails only above a luminance of about 0.18, where black has a contrast of more than
    // 4.6, so one of the three is readable on any background.
    return contrast(DARK_TEXT, background) >= READABLE_CONTRAST ? QColor(DARK_TEXT) : QColor(Qt::black);
}

QColor readableOn(const QColor &color, const QColor &background)
{
    return shadeWithContrast(color, background, READABLE_CONTRAST);
}

QColor visibleOn(const QColor &color, const QColor &background)
{
    return shadeWithContrast(color, background, VISIBLE_CONTRAST);
}

} // namespace stylesheet
