#pragma once

#include "support/TestContext.h"
#include "support/Window.h"
#include "ui/UiContext.h"

#include <ostream>

/// A kind of screen that the client must look right on.
struct ScreenKind
{
    const char *name;
    QSize size;
    double dpi;

    friend void PrintTo(const ScreenKind &kind, std::ostream *out) { *out << kind.name; }
};

inline constexpr ScreenKind TABLET{"tablet", {1024, 768}, 160};
inline constexpr ScreenKind PHONE_LANDSCAPE{"phone-landscape", {1920, 1080}, 480};
inline constexpr ScreenKind PHONE_PORTRAIT{"phone-portrait", {1080, 1920}, 480};

/// A client without its core, in a window, for tests of components and their skins.
class TestScreen
{
public:
    explicit TestScreen(const ScreenKind &kind = TABLET, const Settings &settings = Settings(),
                        Window::WebEngine webEngine = Window::WebEngine::Stub);

    /// Fills the window with the component, under the popups, in place of what was shown.
    void show(SkinnedComponent &component);
    /// Shows a piece of QML likewise. QtQuick, its layouts and the modules Platform and Ui are imported.
    QQuickItem &showQml(const QString &source, const QVariantMap &properties = {});

    TestDevice device;
    TestContext context;
    UiContext ui{context};
    StageWindow stage{ui};
    Window window;

private:
    std::unique_ptr<QQuickItem> m_content;
};
