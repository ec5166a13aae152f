import QtQuick
import Ostrelin.Platform

// Stands in for the web engine in tests that are not about it, and shows the address as its text.
Text {
    id: root

    required property WebPage page
    property real zoomFactor

    objectName: "webEngine"
    text: root.page ? root.page.url : ""
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WrapAnywhere
}
