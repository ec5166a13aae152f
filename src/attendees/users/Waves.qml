import QtQuick
import Ostrelin.Ui

// The mark of a user who is being heard. Step 1 shows both waves, step 2 the outer one, step 0 none.
Item {
    id: root

    property int step

    implicitWidth: Style.dp(12)
    implicitHeight: Style.dp(14)
    Accessible.role: Accessible.Indicator
    Accessible.name: "Speaking"

    Icon {
        anchors.fill: parent
        visible: root.step === 1
        name: "WaveInner"
        tint: Style.success
    }

    Icon {
        anchors.fill: parent
        visible: root.step > 0
        name: "WaveOuter"
        tint: Style.success
    }
}
