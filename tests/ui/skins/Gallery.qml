import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// Every control of the kit, in the states that have a look of their own.
ViewSkin {
    id: root

    required property FormField field
    required property TabbedViewNavigator tabs
    property alias contentY: page.contentY
    readonly property real hiddenHeight: page.contentHeight - page.height

    component Section: Card {
        default property alias content: column.data

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitHeight: column.implicitHeight + 2 * Style.largeSpacing

        ColumnLayout {
            id: column

            x: Style.largeSpacing
            y: Style.largeSpacing
            width: parent.width - 2 * Style.largeSpacing
            spacing: Style.spacing
        }
    }

    anchors.fill: parent
    title: "Controls"
    navigationContent: KTImage { source: "Back"; text: "Back" }
    actionContent: [
        Spinner { color: Style.barText },
        KTImage { source: "Documents"; text: "Documents"; enabled: false },
        KTImage { source: "Setting"; text: "Settings" },
        KTImage { source: "Exit"; text: "Exit" }
    ]

    Flickable {
        id: page

        anchors.fill: parent
        contentHeight: grid.implicitHeight + 2 * Style.largeSpacing
        clip: true

        GridLayout {
            id: grid

            x: Style.largeSpacing
            y: Style.largeSpacing
            width: page.width - 2 * Style.largeSpacing
            columns: Math.floor(page.width / Style.dp(320))
            rowSpacing: Style.largeSpacing
            columnSpacing: Style.largeSpacing

            Section {
                Flow {
                    Layout.fillWidth: true
                    spacing: Style.smallSpacing

                    KTButton { text: "Enter room"; type: KTButton.Action }
                    KTButton { text: "Pressed"; type: KTButton.Action; down: true }
                    KTButton { text: "Simple" }
                    KTButton { text: "Disabled"; type: KTButton.Action; enabled: false }
                    KTButton { text: "Add"; type: KTButton.Divider; iconName: "Plus" }
                    KTButton { text: "Fixed"; type: KTButton.FixedColor; backgroundColor: Style.success }
                }
                Row {
                    KTImage { source: "TrashCan"; toolTip: "Delete" }
                    KTImage { source: "MusicNote"; selected: true }
                    KTImage { source: "PDFIcon"; useThemeColor: false }
                    IconButton { source: "Save" }
                    Spinner { y: Style.dp(5) }
                }
                ButtonBar { Layout.fillWidth: true; model: ["Small", "Medium", "Large"]; currentIndex: 1 }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: Style.dp(52)
                    color: Style.bar

                    ButtonBar {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - Style.largeSpacing)
                        model: ["No Chat", "Small", "Large", "Full"]
                        currentIndex: 1
                        textColor: Style.barText
                    }
                }
            }
            Section {
                TextField { Layout.fillWidth: true; placeholderText: "Type a message"; Component.onCompleted: forceActiveFocus() }
                FormTextField { Layout.fillWidth: true; label: "E-mail"; field: root.field }
                TextField { Layout.fillWidth: true; text: "Disabled"; enabled: false }
                TextArea { Layout.fillWidth: true; text: "9:41:5 - Connected\n".repeat(9) }
            }
            Section {
                KTCheckBox { Layout.fillWidth: true; text: "Play a sound for notifications"; checked: true }
                KTCheckBox { Layout.fillWidth: true; text: "Label on the left"; labelPlacement: "left" }
                KTCheckBox { text: "Anonymous"; checked: true; enabled: false }
                Row {
                    spacing: Style.hugeSpacing

                    KTRadioButton { text: "Yes"; checked: true }
                    KTRadioButton { text: "No" }
                }
                KTProgressBar { count: 2; total: 3; barHeight: Style.dp(14); fontSize: Style.smallFontSize }
                KTProgressBar { count: 1; total: 16 }
            }
            Section {
                Icon { Layout.preferredWidth: Style.dp(160); Layout.preferredHeight: Style.dp(40); name: "Morlindo_NoTag" }
                KTText { Layout.fillWidth: true; text: "A <b>plain</b> label" }
                HTMLTextComponent {
                    Layout.fillWidth: true
                    smileys: true
                    htmlText: "<p><span fontWeight='bold'>Ada: </span>Hello :) ;) :D &lt;3 see <a href='http://www.localhost/'>the agenda</a></p>"
                              + "<li><i>italic</i>, <u>underlined</u></li><li><font color='#C62F36' size='20'>large</font></li>"
                }
            }
            Section {
                ComponentHost { Layout.fillWidth: true; Layout.preferredHeight: Style.touchSize; component: root.tabs }
                UsersListTitleSkin { Layout.fillWidth: true; text: "Attendees (12)" }
                ScrollList {
                    Layout.fillWidth: true
                    implicitHeight: Style.dp(100)
                    model: 12
                    delegate: Label { required property int index; height: Style.dp(28); text: "Attendee " + (index + 1) }
                }
            }
            Section {
                ScrollList { Layout.fillWidth: true; implicitHeight: Style.dp(180); emptyIcon: "Chat"; emptyText: "No messages yet" }
            }
        }
    }
}
