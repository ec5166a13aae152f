import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

ViewSkin {
    required property View host

    title: "Form"

    FormPage {
        Label { text: "Welcome"; font.pixelSize: Style.headingFontSize; font.weight: Font.DemiBold }
        TextField { objectName: "first"; Layout.fillWidth: true; placeholderText: "First name" }
        TextField { objectName: "last"; Layout.fillWidth: true; placeholderText: "Last name" }
        KTButton { Layout.fillWidth: true; text: "Enter room"; type: KTButton.Action }
    }
}
