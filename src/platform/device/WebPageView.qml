import QtQuick
import Ostrelin.Platform

// Shows a WebPage. The web engine is costly, so it starts only when there is content to be seen;
// it then stays while the view is hidden, and goes when the page is emptied.
Item {
    id: root

    required property WebPage page
    readonly property bool hasContent: root.page !== null && !root.page.empty

    function followPage() {
        if (!root.hasContent) {
            engine.source = "";
        } else if (root.visible && root.Window.window && engine.status === Loader.Null) {
            engine.setSource(Qt.resolvedUrl("WebEngineItem.qml"), { "page": Qt.binding(() => root.page) });
        }
    }

    Accessible.role: Accessible.WebDocument
    onHasContentChanged: root.followPage()
    onVisibleChanged: root.followPage()
    Window.onWindowChanged: root.followPage()
    Component.onCompleted: root.followPage()

    Loader {
        id: engine
        anchors.fill: parent
    }
}
