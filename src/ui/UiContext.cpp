/*
 * Ties one client's shared interface state to a QML engine and answers QML's questions about
 * texts, measures, pictures and colours. The context is stored as a property of the engine, from
 * which both C++ and the QML singleton get the same object. Measures are read from the application
 * on each call, and changes of the screen and keyboard are passed on as this object's own signals.
 */
#include "ui/UiContext.h"

#include "common/AppContext.h"
#include "common/Assets.h"
#include "common/Tools.h"
#include "ui/pictures/AssetImageProvider.h"
#include "ui/theme/StyleSheet.h"

#include <QQmlEngine>

namespace {

constexpr const char *UI_CONTEXT_PROPERTY = "uiContext";

} // namespace

// The theme and the notices receive this object while it is still being built, before the
// navigator exists, so their constructors must not use the navigator.
UiContext::UiContext(AppContext &oslObj)
    : m_oslObj(oslObj)
    , m_popups(oslObj.device().screen(), oslObj.device().keyboard())
{
    // An engine would otherwise delete the singletons that it is handed.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_theme, QQmlEngine::CppOwnership);
    // QML reads the stage size and both stage factors again on this one signal.
    connect(&oslObj.device().screen(), &ScreenFacts::stageSizeChanged, this, &UiContext::stageSizeChanged);
    connect(&oslObj.device().keyboard(), &SoftKeyboard::heightChanged, this,
            &UiContext::keyboardHeightChanged);
}

void UiContext::install(QQmlEngine &engine)
{
    engine.setProperty(UI_CONTEXT_PROPERTY, QVariant::fromValue(this));
    // The engine takes ownership of the provider, so each engine needs a new one.
    engine.addImageProvider(AssetImageProvider::ID, new AssetImageProvider);
}

UiContext &UiContext::of(const QQmlEngine &engine)
{
    // A property that was never set converts to a null pointer.
    auto *context = engine.property(UI_CONTEXT_PROPERTY).value<UiContext *>();
    if (!context) {
        qFatal("No UiContext is installed on this engine");
    }
    return *context;
}

// QML calls this to obtain the singleton; it hands out the installed context and creates nothing.
UiContext *UiContext::create(QQmlEngine *engine, QJSEngine *)
{
    return &of(*engine);
}

void UiContext::setAnimated(bool animated)
{
    m_animated = animated;
    // The navigator keeps its own flag, which is set before the signal so that handlers find both
    // in agreement.
    m_navigator.setAnimated(animated);
    emit animatedChanged();
}

// Scaling the value 1 gives the bare factor, by which QML can multiply its own lengths.
double UiContext::densityFactor() const
{
    return m_oslObj.constants().getDPIBasedValue(1);
}

double UiContext::buttonHeight() const
{
    return m_oslObj.constants().BUTTON_HEIGHT;
}

double UiContext::actionBarHeight() const
{
    return m_oslObj.constants().VIEW_ACTIONBAR_HEIGHT;
}

double UiContext::stageWidthFactor() const
{
    return m_oslObj.constants().getResolutionWBasedValue(1);
}

double UiContext::stageHeightFactor() const
{
    return m_oslObj.constants().getResolutionHBasedValue(1);
}

int UiContext::keyboardHeight() const
{
    return m_oslObj.device().keyboard().height();
}

QString UiContext::text(const QString &section, const QString &key) const
{
    return m_oslObj.getLocalization(section, key);
}

void UiContext::openLink(const QString &address) const
{
    Tools::navigateTo(m_oslObj, address, Tools::NEW_WINDOW);
}

QUrl UiContext::imageUrl(const QString &name, const QColor &tint) const
{
    return Assets::hasImage(name) ? QUrl(AssetImageProvider::url(name, tint)) : QUrl();
}

QColor UiContext::textColorOn(const QColor &background) const
{
    return stylesheet::textColorOn(background);
}

QColor UiContext::readableOn(const QColor &color, const QColor &background) const
{
    return stylesheet::readableOn(color, background);
}

QColor UiContext::visibleOn(const QColor &color, const QColor &background) const
{
    return stylesheet::visibleOn(color, background);
}
