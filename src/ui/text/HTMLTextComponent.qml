import QtQuick
import Ostrelin.Ui

// Read-only rich text. Whatever `htmlText` holds passes the markup filter; links open outside the client.
Text {
    id: root

    property alias htmlText: filter.source
    property alias smileys: filter.smileys
    property alias preserveWhitespace: filter.preserveWhitespace
    // Lets <img src="Name"> show a packaged picture. Only for the client's own texts.
    property alias packagedImages: filter.packagedImages
    // What the text stands on. Its colours, those in the markup too, are shaded until they read on it.
    property color backgroundColor: Style.surface
    property bool opensLinks: true

    text: filter.richText
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: Ui.readableOn(Style.text, root.backgroundColor)
    font.family: Style.fontFamily
    font.pixelSize: Style.fontSize
    Accessible.role: Accessible.StaticText
    Accessible.name: filter.plainText
    onLinkActivated: link => {
        if (root.opensLinks) {
            Ui.openLink(link);
        }
    }

    MarkupFilter {
        id: filter

        imageHeight: Math.round(root.font.pixelSize * 1.2)
        fontScale: Ui.densityFactor
        linkColor: Ui.readableOn(Style.link, root.backgroundColor)
        background: root.backgroundColor
    }

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
