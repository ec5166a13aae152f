import QtQuick
import Ostrelin.Platform

// Shows a WebPage. The web engine is costly, so it starts only when there is content to be seen;
// it then stays while the view is hidden, and goes when the page is emptied.
Item {
    id: root

    required property WebPage page
    // Device pixels to a CSS pixel. A phone's own web view takes the screen's density; give the density
    // factor of the rest of the window, so that a page is as large as what stands around it.
    required property real zoomFactor
    readonly property bool hasContent: root.page !== null && !root.page.empty
    // Until the view is complete, it is not known whether it will be visible.
    property bool complete: false
    readonly property bool needsEngine: root.complete && root.hasContent && root.visible && root.Window.window !== null

    Accessible.role: Accessible.WebDocument
    onNeedsEngineChanged: {
        if (root.needsEngine && engine.status === Loader.Null) {
            engine.setSource(Qt.resolvedUrl("WebEngineItem.qml"), {
                "page": Qt.binding(() => root.page),
                "zoomFactor": Qt.binding(() => root.zoomFactor)
            });
        }
    }
    onHasContentChanged: {
        if (!root.hasContent) {
            engine.source = "";
        }
    }
    Component.onCompleted: root.complete = true

    Loader {
        id: engine
        anchors.fill: parent
    }
}
