pragma Singleton

import QtQuick
import Ostrelin.Ui

// The style sheet: every size and colour that a skin uses comes from here or from the theme.
QtObject {
    id: style

    // A length at 160 dpi, in whole pixels of this screen.
    function dp(length: real): real {
        return Math.round(length * Ui.densityFactor);
    }

    // Lengths that keep their share of the stage.
    function scaledWidth(length: real): real {
        return Math.round(length * Ui.stageWidthFactor);
    }

    function scaledHeight(length: real): real {
        return Math.round(length * Ui.stageHeightFactor);
    }

    // Light or dark, whichever reads on the background.
    function textOn(background: color): color {
        return Ui.textColorOn(background);
    }

    function faded(base: color, opacity: real): color {
        return Qt.rgba(base.r, base.g, base.b, opacity);
    }

    // The veil over a control that is pressed or under the pointer.
    function feedback(ink: color, pressed: bool, hovered: bool): color {
        return style.faded(ink, pressed ? 0.18 : hovered ? 0.08 : 0);
    }

    // Spacing
    readonly property real tinySpacing: style.dp(4)
    readonly property real smallSpacing: style.dp(8)
    readonly property real spacing: style.dp(12)
    readonly property real largeSpacing: style.dp(16)
    readonly property real hugeSpacing: style.dp(24)

    // Sizes
    readonly property real touchSize: style.dp(40)
    // A button's height is the stage's share, but never less than a finger: by the share alone it would be
    // under 40 of 160 dpi wherever the stage is less than 768 such pixels high on a tablet, or 512 on a phone.
    // That is every phone on its side (28 on 1920 x 1080 at 480 dpi, 25 on 800 x 480 at 240) and small
    // tablets (31 on 1024 x 600 at 160 dpi, and on 1920 x 1200 at 320).
    readonly property real buttonHeight: Math.max(style.touchSize, Math.round(Ui.buttonHeight))
    readonly property real actionBarHeight: Math.max(style.dp(48), Math.round(Ui.actionBarHeight))
    readonly property real smallIconSize: style.dp(16)
    readonly property real iconSize: style.dp(22)
    readonly property real largeIconSize: style.dp(40)
    readonly property real formWidth: style.dp(420)
    readonly property real dialogWidth: Math.min(style.dp(380), Math.floor(Ui.stageSize.width * 0.88))
    readonly property real hairline: Math.max(1, Math.floor(Ui.densityFactor))
    readonly property real radius: style.dp(8)
    readonly property real largeRadius: style.dp(12)

    // Text
    readonly property string fontFamily: Application.font.family
    readonly property int smallFontSize: style.dp(12)
    readonly property int fontSize: style.dp(14)
    readonly property int largeFontSize: style.dp(16)
    readonly property int titleFontSize: style.dp(18)
    readonly property int headingFontSize: style.dp(22)
    // By the preference for the chat: small, medium and large.
    readonly property var chatFontSizes: [style.dp(12), style.dp(15), style.dp(19)]

    // Colours
    readonly property color surface: Theme.colorBackground
    readonly property color background: Qt.tint("#F4F5F7", style.faded(Theme.color_3_0, 0.1))
    readonly property color header: Theme.color_3_1
    readonly property color headerText: Ui.readableOn(Theme.colorText, style.header)
    readonly property color divider: Theme.colorListBorder
    readonly property color outline: "#C6CAD1"
    readonly property color text: Theme.colorText
    readonly property color mutedText: "#646B76"
    // The action bar and the windows' title bars: light, so that their symbols read in the theme's icon tints.
    readonly property color bar: Theme.color_3_1
    readonly property color barText: Ui.textColorOn(style.bar)
    // The theme's dark colour: the windows' border and the status banner.
    readonly property color frame: Theme.color_4_0
    readonly property color accent: Theme.color_1_0
    // Text and symbols drawn on the accent.
    readonly property color accentText: Ui.textColorOn(style.accent)
    // The accent, dark enough for text and thin lines on a light ground.
    readonly property color strongAccent: Ui.readableOn(style.accent, style.surface)
    readonly property color link: "#1F5BC4"
    readonly property color error: "#C62F36"
    readonly property color success: "#17794A"
    readonly property color shadow: "#101828"
    readonly property color scrim: style.faded(style.shadow, 0.4)
    // The ground behind pictures and movies.
    readonly property color backdrop: "#16181D"
    readonly property color clear: "transparent"

    readonly property real disabledOpacity: 0.5
    readonly property int fadeDuration: Ui.animated ? 150 : 0
}
