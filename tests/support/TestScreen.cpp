/*
 * Builds a client from the device up to the window, then shows one component or piece of QML in it
 * at a time. The public members are made in the order of their declaration, each from the one
 * before, so that order must stay. The content is declared last and thus destroyed first, while
 * the engine that made it still lives.
 */
#include "support/TestScreen.h"

#include <QQmlComponent>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

/// The client fixes some sizes as it is made, so the stage must have its own by then.
TestDevice &withStageSize(TestDevice &device, QSize size)
{
    device.screen().setStageSize(size);
    return device;
}

} // namespace

TestScreen::TestScreen(const ScreenKind &kind, const Settings &settings, Window::WebEngine webEngine)
    : device({settings.device(), kind.dpi, {}})
    , context(withStageSize(device, kind.size), settings)
    , window(stage, webEngine)
{
    if (QQuickItem *splash = window.find(u"splash"_s)) {
        splash->setVisible(false);
    }
}

void TestScreen::show(SkinnedComponent &component)
{
    showQml(u"ComponentHost { anchors.fill: parent }"_s, {{u"component"_s, QVariant::fromValue(&component)}});
}

QQuickItem &TestScreen::showQml(const QString &source, const QVariantMap &properties)
{
    // The old content goes first, so that a lookup by name cannot find its items beside the new
    // ones.
    m_content.reset();
    QQmlComponent component(&stage.engine());
    component.setData("import QtQuick; import QtQuick.Layouts; import Ostrelin.Platform; import Ostrelin.Ui; "
                          + source.toUtf8(),
                      QUrl(u"qrc:/Test.qml"_s));
    QVariantMap initial = properties;
    // Given as an initial property, the parent is there when bindings such as `anchors.fill:
    // parent` are first evaluated. It replaces a parent that the caller passed.
    initial.insert(u"parent"_s, QVariant::fromValue(&window.item(u"navigatorHost"_s)));
    m_content.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(initial)));
    if (!m_content) {
        throw std::runtime_error(component.errorString().toStdString());
    }
    window.settle();
    return *m_content;
}
