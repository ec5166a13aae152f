/*
 * Holds the current theme as a name, an id and three colours, from which the other slots are
 * worked out at each read. Every change of theme ends in `setTheme()`, which brings the three into
 * line and emits the signal, so new colours have to be stored before it is called. The constructor
 * makes a first backup, so there is always one to return to.
 */
#include "ui/theme/ThemeSelector.h"

#include "ui/UiContext.h"

#include <algorithm>
#include <array>

namespace {

struct NamedTheme
{
    int id;
    QLatin1String name;
    ThemeSelector::Colors colors;
};

constexpr NamedTheme DEFAULT_THEME{1, ThemeSelector::THEME_1, {0xFF9C01, 0x2C2C2C, 0xE3E1E2}};

/// The service never tells the client a company's own colours, so they stay black.
constexpr std::array NAMED_THEMES{
    NamedTheme{-1, ThemeSelector::THEME_COMPANY, {0x000000, 0x000000, 0x000000}},
    DEFAULT_THEME,
    NamedTheme{2, ThemeSelector::THEME_2, {0xFF6600, 0x294052, 0x8FBCDB}},
    NamedTheme{3, ThemeSelector::THEME_3, {0xF54296, 0x332244, 0xDBC1DB}},
    NamedTheme{4, ThemeSelector::THEME_4, {0x4499DC, 0x435555, 0xAACCCD}},
    NamedTheme{5, ThemeSelector::THEME_5, {0xA5C62E, 0x5E341C, 0xFFDE84}},
    NamedTheme{6, ThemeSelector::THEME_6, {0xA10913, 0x460606, 0xA09776}},
};

} // namespace

ThemeSelector::ThemeSelector(QObject *parent)
    : QObject(parent)
{
    setTheme(THEME_1);
    backup();
}

ThemeSelector *ThemeSelector::create(QQmlEngine *engine, QJSEngine *)
{
    return &UiContext::of(*engine).theme();
}

void ThemeSelector::setTheme(const QString &name)
{
    // An unknown name is kept as given, although the id and the colours become those of the
    // default.
    m_selectedTheme = name;
    if (name == THEME_CUSTOM) {
        m_selectedThemeId = 0;
    } else {
        const auto *found =
            std::ranges::find_if(NAMED_THEMES, [&](const auto &theme) { return theme.name == name; });
        const NamedTheme &theme = found != NAMED_THEMES.end() ? *found : DEFAULT_THEME;
        m_selectedThemeId = theme.id;
        m_colors = theme.colors;
    }
    emit themeChanged();
}

void ThemeSelector::setCustomColors(Colors colors)
{
    storeColors(colors);
    setTheme(THEME_CUSTOM);
}

void ThemeSelector::setColors(Colors colors)
{
    // The name is looked up by the stored colours, so they must be in place first.
    storeColors(colors);
    setTheme(getThemeName());
}

QString ThemeSelector::getThemeName() const
{
    // The first match in the table counts, so three blacks are "Company Default".
    const auto *found = std::ranges::find(NAMED_THEMES, m_colors, &NamedTheme::colors);
    return found != NAMED_THEMES.end() ? found->name : THEME_CUSTOM;
}

void ThemeSelector::backup()
{
    m_backupTheme = m_selectedTheme;
    m_backupColors = m_colors;
}

void ThemeSelector::reset()
{
    // "Custom" leaves the colours as they are, so they must be back before the signal goes out.
    m_colors = m_backupColors;
    setTheme(m_backupTheme);
}

QColor ThemeSelector::getDerivedColor(const QColor &color, int step)
{
    const auto shifted = [step](int channel) {
        // A channel of 200 becomes 150 at -25 and 213 at 25, as fractions are cut off.
        const double value =
            step < 0 ? channel * ((100 + step) / 100.0) : channel + (255 - channel) * (step / 100.0);
        return std::clamp(static_cast<int>(value), 0, 255);
    };
    return {shifted(color.red()), shifted(color.green()), shifted(color.blue())};
}

QString ThemeSelector::getHexString(QRgb color)
{
    return QString::number(color, 16).toUpper().rightJustified(6, u'0');
}

void ThemeSelector::storeColors(Colors colors)
{
    // Without its alpha byte 0xFFFF9C01 equals the table's 0xFF9C01 and can be matched to a theme.
    m_colors = {colors.first & RGB_MASK, colors.second & RGB_MASK, colors.third & RGB_MASK};
}
