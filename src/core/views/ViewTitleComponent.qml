import QtQuick
import QtQuick.Layouts
import Ostrelin.Core
import Ostrelin.Ui

// What stands in the room view's bar in place of a title: the replay's button and the chat-size selector.
RowLayout {
    id: root

    required property MainView mainV

    spacing: Style.smallSpacing

    KTImage {
        objectName: "btnPlayPause"
        visible: root.mainV.isReplay
        source: root.mainV.recastPaused ? "Play" : "Pause"
        toolTip: root.mainV.recastPaused ? "Play" : "Pause"
        onClicked: root.mainV.togglePlayPause()
    }

    ButtonBar {
        id: selector

        objectName: "chatSelectorBar"
        Layout.fillWidth: true
        // On iOS it spreads like a tab bar.
        Layout.maximumWidth: root.mainV.isIOS ? Style.formWidth : selector.implicitWidth
        visible: root.mainV.selectorVisible
        model: ["No Chat", "Small", "Large", "Full"]
        currentIndex: root.mainV.layout.chatSize
        textColor: Style.barText
        Accessible.name: "Chat size"
        onActivated: index => root.mainV.setChatSize(index)
    }
}
