import QtQuick
import QtWebView
import Ostrelin.Platform

// The device's web engine, following a WebPage. Only WebPageView makes one.
WebView {
    id: root

    required property WebPage page

    function showContent() {
        if (root.page.html !== "") {
            root.loadHtml(root.page.html, root.page.url);
        } else if (!root.page.empty) {
            root.url = root.page.url;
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
