import QtQuick
import QtQuick.Layouts
import Ostrelin.Platform
import Ostrelin.Ui

TitlelessWindowSkin {
    id: root

    required property HTMLPopupPanel host

    Accessible.role: Accessible.Dialog
    Accessible.name: "Web page"

    InputShield {
        anchors.fill: parent
    }

    // The page has square corners, so it keeps clear of the frame's round ones.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.smallSpacing
        spacing: Style.smallSpacing

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyState {
                anchors.fill: parent
                visible: root.host.htmlFrame.empty
                iconName: "HTMLIcon"
                text: "This address cannot be shown here."
            }

            WebPageView {
                objectName: "htmlFrame"
                anchors.fill: parent
                page: root.host.htmlFrame
                zoomFactor: Ui.densityFactor
            }
        }

        RowLayout {
            Layout.fillHeight: false
            spacing: Style.smallSpacing

            KTButton {
                id: link

                objectName: "openInBrowser"
                Layout.fillWidth: true
                Layout.maximumWidth: link.implicitWidth
                type: KTButton.Divider
                horizontalPadding: Style.smallSpacing
                iconName: "OpenOutside"
                text: "Open in browser"
                onClicked: root.host.openInBrowser()
            }

            Item {
                Layout.fillWidth: true
            }

            KTButton {
                objectName: "closePanel"
                text: "Close"
                onClicked: root.host.closeMe()
            }
        }
    }
}
