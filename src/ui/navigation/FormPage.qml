import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Ostrelin.Ui

// A card in the middle of a view that lays its children out as a column. It scrolls when the screen is
// too low, and keeps the field that is being typed in above the soft keyboard.
Flickable {
    id: root

    property real maximumWidth: Style.formWidth
    property alias spacing: column.spacing
    default property alias content: column.data
    readonly property Item focusedItem: root.Window.activeFocusItem

    function revealFocusedItem() {
        if (root.visible && root.focusedItem && card.activeFocus && Ui.keyboardHeight > 0) {
            const bottom = root.focusedItem.mapToItem(root.contentItem, 0, root.focusedItem.height).y;
            root.contentY = Math.max(root.contentY, bottom + Style.largeSpacing - root.height);
        }
    }

    anchors.fill: parent
    anchors.bottomMargin: Ui.keyboardHeight
    contentHeight: Math.max(root.height, card.height + 2 * Style.largeSpacing)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    onHeightChanged: root.revealFocusedItem()
    onFocusedItemChanged: root.revealFocusedItem()
    T.ScrollIndicator.vertical: ScrollIndicator {}

    FocusScope {
        id: card

        x: Math.round((root.width - card.width) / 2)
        y: Math.round((root.contentHeight - card.height) / 2)
        width: Math.min(root.maximumWidth, root.width - 2 * Style.largeSpacing)
        height: column.implicitHeight + 2 * Style.hugeSpacing
        focus: true
        onYChanged: root.revealFocusedItem()

        Card {
            anchors.fill: parent
        }

        ColumnLayout {
            id: column

            x: Style.hugeSpacing
            y: Style.hugeSpacing
            width: card.width - 2 * Style.hugeSpacing
            spacing: Style.largeSpacing
        }
    }
}
