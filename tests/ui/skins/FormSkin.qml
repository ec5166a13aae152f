import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// Its button raises a signal that a test can hear from inside the handler.
ViewSkin {
    id: root

    required property View host

    title: "Form"

    FormPage {
        Label { text: "Welcome" + root.host.objectName; font.pixelSize: Style.headingFontSize; font.weight: Font.DemiBold }
        TextField { objectName: "first"; Layout.fillWidth: true; placeholderText: "First name" }
        TextField { objectName: "last"; Layout.fillWidth: true; placeholderText: "Last name" }
        KTButton { Layout.fillWidth: true; text: "Enter room"; type: KTButton.Action; onClicked: Theme.themeChanged() }
    }
}
