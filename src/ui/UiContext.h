#pragma once

#include "ui/navigation/ViewNavigator.h"
#include "ui/popups/Notices.h"
#include "ui/popups/PopupLayer.h"
#include "ui/theme/ThemeSelector.h"

class AppContext;

/// What the whole screen of one client shares: the theme, the view stack, the popup layer and the notices.
/// QML knows it as `Ui`, and reads the language's texts and the screen's measures from it.
class UiContext : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Ui)
    QML_SINGLETON
    Q_PROPERTY(ViewNavigator *navigator READ navigatorForQml CONSTANT)
    Q_PROPERTY(PopupLayer *popups READ popupsForQml CONSTANT)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY animatedChanged)
    Q_PROPERTY(double densityFactor READ densityFactor CONSTANT)
    Q_PROPERTY(double buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(double actionBarHeight READ actionBarHeight CONSTANT)
    Q_PROPERTY(QSizeF stageSize READ stageSize NOTIFY stageSizeChanged)
    Q_PROPERTY(double stageWidthFactor READ stageWidthFactor NOTIFY stageSizeChanged)
    Q_PROPERTY(double stageHeightFactor READ stageHeightFactor NOTIFY stageSizeChanged)
    Q_PROPERTY(int keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)

public:
    explicit UiContext(AppContext &oslObj);

    /// Makes this the context of the engine's QML. It must outlive the engine.
    void install(QQmlEngine &engine);
    static UiContext &of(const QQmlEngine &engine);
    static UiContext *create(QQmlEngine *engine, QJSEngine *);

    AppContext &oslObj() const { return m_oslObj; }
    ThemeSelector &theme() { return m_theme; }
    ViewNavigator &navigator() { return m_navigator; }
    PopupLayer &popups() { return m_popups; }
    Notices &notices() { return m_notices; }

    /// Without animation, views and popups change at once.
    bool isAnimated() const { return m_animated; }
    void setAnimated(bool animated);

    double densityFactor() const;
    double buttonHeight() const;
    double actionBarHeight() const;
    QSizeF stageSize() const { return m_popups.stageSize(); }
    double stageWidthFactor() const;
    double stageHeightFactor() const;
    int keyboardHeight() const;

    /// A text of the language data.
    Q_INVOKABLE QString text(const QString &section, const QString &key) const;
    /// Opens a link outside the client.
    Q_INVOKABLE void openLink(const QString &address) const;
    /// The address of a packaged picture; empty for a name that none has, so that its place stays empty.
    Q_INVOKABLE QUrl imageUrl(const QString &name, const QColor &tint) const;
    Q_INVOKABLE QColor textColorOn(const QColor &background) const;
    Q_INVOKABLE QColor readableOn(const QColor &color, const QColor &background) const;
    Q_INVOKABLE QColor visibleOn(const QColor &color, const QColor &background) const;

signals:
    void animatedChanged();
    void stageSizeChanged();
    void keyboardHeightChanged();

private:
    ViewNavigator *navigatorForQml() { return &m_navigator; }
    PopupLayer *popupsForQml() { return &m_popups; }

    AppContext &m_oslObj;
    ThemeSelector m_theme{this};
    PopupLayer m_popups;
    Notices m_notices{*this};
    ViewNavigator m_navigator;
    bool m_animated = true;
};
