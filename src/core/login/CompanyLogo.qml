import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The logo of the room's company, at the top of a form. It takes no room while there is none.
KTLogoImageComponent {
    id: root

    property bool wanted: true

    objectName: "companyLogo"
    Layout.fillWidth: true
    Layout.preferredHeight: Style.dp(root.shownHeight)
    visible: root.wanted && !root.empty
    type: KTLogoImageComponent.CompanyLogo
}
