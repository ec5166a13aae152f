// The yardstick of the launch benchmark: an empty Qt Quick window with one web view, which opens the page
// named on its command line and does nothing else. It starts the web engine as the client does.

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QtWebView/qtwebviewfunctions.h>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebView::initialize();
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{u"page"_s, QUrl(QGuiApplication::arguments().value(1))}});
    engine.loadData(R"(
        import QtQuick
        import QtWebView

        Window {
            id: window
            required property url page
            width: 1024
            height: 768
            visible: true

            WebView {
                anchors.fill: parent
                url: window.page
            }
        })");
    return engine.rootObjects().isEmpty() ? EXIT_FAILURE : QGuiApplication::exec();
}
