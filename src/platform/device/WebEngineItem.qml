import QtQuick
import QtWebView
import Ostrelin.Platform

// The device's web engine, following a WebPage. Only WebPageView makes one.
WebView {
    id: root

    required property WebPage page
    required property real zoomFactor

    function showContent() {
        if (root.page.html !== "") {
            root.loadHtml(root.page.html, root.page.url);
        } else if (!root.page.empty) {
            root.url = root.page.url;
        }
    }

    // Where the page is drawn by Qt's own engine, as on a desktop, that engine is the view's child and is
    // zoomed, which also sets the page's devicePixelRatio. A phone's own web view scales by the screen's
    // density without being told, and has no such child.
    function applyZoom() {
        for (let i = 0; i < root.children.length; ++i) {
            const child = root.children[i];
            if (child.zoomFactor !== undefined) {
                child.zoomFactor = root.zoomFactor;
            }
        }
    }

    function fillDocument() {
        const script = root.page.fillingScript();
        if (script !== "") {
            root.runJavaScript(script);
        }
    }

    function collectMessages() {
        const page = root.page;
        const query = page.messageQuery();
        if (query !== "") {
            root.runJavaScript(query, messages => page.deliverMessages(messages ?? []));
        }
    }

    objectName: "webEngine"
    onTitleChanged: root.collectMessages()
    onLoadingChanged: request => {
        if (request.status === WebView.LoadStartedStatus) {
            if (!root.page.mayNavigateTo(request.url)) {
                root.stop();
            }
        } else if (request.status !== WebView.LoadStoppedStatus) {
            root.fillDocument();
            root.collectMessages();
            root.page.loadFinished(request.status === WebView.LoadSucceededStatus);
        }
    }
    onChildrenChanged: root.applyZoom()
    onZoomFactorChanged: root.applyZoom()
    Component.onCompleted: root.showContent()

    Connections {
        target: root.page

        function onContentChanged() {
            root.showContent();
        }

        function onScriptRequested(script) {
            root.runJavaScript(script);
        }
    }
}
