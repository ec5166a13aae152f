#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

class QJSEngine;
class QQmlEngine;

/// The colour theme: three chosen colours, and the slots that are derived from them by brightness steps.
/// QML knows it as `Theme`.
class ThemeSelector : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QColor color_1_0 READ color_1_0 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_4_0 READ color_4_0 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_3_0 READ color_3_0 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_1_1 READ color_1_1 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_1_2 READ color_1_2 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_2_0 READ color_2_0 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_2_1 READ color_2_1 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_3_1 READ color_3_1 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_3_2 READ color_3_2 NOTIFY themeChanged)
    Q_PROPERTY(QColor color_3_3 READ color_3_3 NOTIFY themeChanged)
    Q_PROPERTY(QColor tab READ tab NOTIFY themeChanged)
    Q_PROPERTY(QColor tabHover READ tabHover NOTIFY themeChanged)
    Q_PROPERTY(QColor tabSelected READ tabSelected NOTIFY themeChanged)
    Q_PROPERTY(QColor lightBGColor READ lightBGColor NOTIFY themeChanged)
    Q_PROPERTY(QColor darkBGColor READ darkBGColor NOTIFY themeChanged)
    Q_PROPERTY(QColor imagesBGColor READ imagesBGColor NOTIFY themeChanged)
    Q_PROPERTY(QColor chatBGColor READ chatBGColor NOTIFY themeChanged)
    Q_PROPERTY(QColor usersBGColor READ usersBGColor NOTIFY themeChanged)
    Q_PROPERTY(QColor colorBackground READ colorBackground CONSTANT)
    Q_PROPERTY(QColor colorListBorder READ colorListBorder CONSTANT)
    Q_PROPERTY(QColor colorText READ colorText CONSTANT)
    Q_PROPERTY(QColor colorLightBackground READ colorLightBackground CONSTANT)

public:
    /// The chosen colours as 0xRRGGBB, in the order in which links and the server give them.
    struct Colors
    {
        QRgb first = 0;  ///< The accent, `color_1_0`.
        QRgb second = 0; ///< The dark one, `color_4_0`.
        QRgb third = 0;  ///< The light one, `color_3_0`.

        bool operator==(const Colors &) const = default;
    };

    static constexpr QLatin1String THEME_1{"Barcelona"};
    static constexpr QLatin1String THEME_2{"San Francisco"};
    static constexpr QLatin1String THEME_3{"Paris"};
    static constexpr QLatin1String THEME_4{"Moscow"};
    static constexpr QLatin1String THEME_5{"Sydney"};
    static constexpr QLatin1String THEME_6{"Tokyo"};
    /// In the order of their ids.
    static constexpr std::array THEME_NAMES{THEME_1, THEME_2, THEME_3, THEME_4, THEME_5, THEME_6};
    static constexpr QLatin1String THEME_COMPANY{"Company Default"};
    static constexpr QLatin1String THEME_CUSTOM{"Custom"};

    explicit ThemeSelector(QObject *parent);
    static ThemeSelector *create(QQmlEngine *engine, QJSEngine *);

    /// Selects a theme by name. "Custom" keeps the colours; an unknown name takes those of "Barcelona".
    void setTheme(const QString &name);
    /// Takes the colours as the theme "Custom".
    void setCustomColors(Colors colors);
    /// Takes the colours under the name of the theme that has them, if any does.
    void setColors(Colors colors);
    /// The name of the theme that has the current colours, else "Custom".
    QString getThemeName() const;

    QString selectedTheme() const { return m_selectedTheme; }
    /// 1 to 6 for a named theme, 0 for "Custom", -1 for "Company Default".
    int selectedThemeId() const { return m_selectedThemeId; }

    void backup();
    /// Returns to the theme of the last `backup()`.
    void reset();

    /// Moves each channel by `step` percent: towards white above 0, towards black below.
    static QColor getDerivedColor(const QColor &color, int step);
    static QString getHexString(QRgb color);

    QColor color_1_0() const { return m_colors.first; }
    QColor color_4_0() const { return m_colors.second; }
    QColor color_3_0() const { return m_colors.third; }
    QColor color_1_1() const { return getDerivedColor(color_1_0(), 25); }
    QColor color_1_2() const { return getDerivedColor(color_1_0(), 50); }
    QColor color_2_0() const { return getDerivedColor(color_3_0(), -50); }
    QColor color_2_1() const { return getDerivedColor(color_3_0(), -25); }
    QColor color_3_1() const { return getDerivedColor(color_3_0(), 70); }
    QColor color_3_2() const { return getDerivedColor(color_3_0(), 21); }
    QColor color_3_3() const { return getDerivedColor(color_3_0(), -18); }
    QColor tab() const { return getDerivedColor(color_3_0(), 80); }
    QColor tabHover() const { return getDerivedColor(color_3_0(), 40); }
    QColor tabSelected() const { return color_3_0(); }
    QColor lightBGColor() const { return getDerivedColor(color_3_0(), 90); }
    QColor darkBGColor() const { return getDerivedColor(color_3_0(), -55); }
    QColor imagesBGColor() const { return lightBGColor(); }
    QColor chatBGColor() const { return lightBGColor(); }
    QColor usersBGColor() const { return lightBGColor(); }

    static QColor colorBackground() { return QRgb{0xFFFFFF}; }
    static QColor colorListBorder() { return QRgb{0xE6E6E6}; }
    static QColor colorText() { return QRgb{0x333333}; }
    static QColor colorLightBackground() { return QRgb{0xFAFAFA}; }

signals:
    void themeChanged();

private:
    void storeColors(Colors colors);

    QString m_selectedTheme;
    int m_selectedThemeId = 0;
    Colors m_colors;
    QString m_backupTheme;
    Colors m_backupColors;
};
