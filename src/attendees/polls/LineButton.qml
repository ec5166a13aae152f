import Ostrelin.Ui

// A button beside a line of the editor, no wider than its symbol and label.
KTButton {
    id: root

    type: KTButton.Divider
    implicitWidth: Math.max(Style.touchSize, Math.ceil(root.implicitContentWidth) + 2 * root.horizontalPadding)
    horizontalPadding: Style.tinySpacing
}
