/*
 * Sets up a QML engine for one client and fills the window with the root item of its skin. Later
 * size changes go to the device's screen, and the back key goes to the navigator.
 */
#include "ui/StageWindow.h"

#include "common/AppContext.h"
#include "ui/UiContext.h"

#include <QQmlComponent>
#include <QQuickItem>

using namespace Qt::StringLiterals;

StageWindow::StageWindow(UiContext &ui)
    : m_ui(ui)
    , m_engine(ui.oslObj().device())
{
    // Must come before the skin, whose QML finds the context through the engine.
    ui.install(m_engine);
    resize(ui.oslObj().device().screen().stageSize());
    // The content item otherwise follows the window only in a resize event.
    contentItem()->setSize(size());
    createSkin();
}

StageWindow::~StageWindow() = default;

void StageWindow::resizeEvent(QResizeEvent *event)
{
    QQuickWindow::resizeEvent(event);
    m_ui.oslObj().device().screen().setStageSize(size());
}

void StageWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Back) {
        // An unaccepted back key is left to the platform.
        event->setAccepted(m_ui.navigator().handleBackKey());
    } else {
        QQuickWindow::keyPressEvent(event);
    }
}

void StageWindow::createSkin()
{
    QQmlComponent source(&m_engine, QUrl(u"qrc:/qt/qml/Ostrelin/Ui/ApplicationSkin.qml"_s));
    const QVariantMap properties{{u"parent"_s, QVariant::fromValue(contentItem())}};
    m_skin.reset(qobject_cast<QQuickItem *>(source.createWithInitialProperties(properties)));
    if (!m_skin) {
        qFatal("Cannot show the window: %s", qPrintable(source.errorString()));
    }
}
