import QtQuick
import Ostrelin.Ui
import Ostrelin.Stage

Rectangle {
    id: root

    required property SlideShowComponent host

    color: Style.background

    EmptyState {
        objectName: "lblNoSlide"
        anchors.fill: parent
        visible: imgSlide.empty && !root.host.loading
        iconName: "Slides"
        text: "No slide is being shown yet."
    }

    Spinner {
        anchors.centerIn: parent
        visible: imgSlide.empty && root.host.loading
        color: Style.mutedText
    }

    PictureView {
        id: imgSlide

        objectName: "imgSlide"
        anchors.fill: parent
        visible: !imgSlide.empty
        image: root.host.slide
        Accessible.role: Accessible.Graphic
        Accessible.name: "The presenter's slide"
    }

    ComponentHost {
        anchors.fill: imgSlide
        visible: root.host.showWB && imgSlide.visible
        component: root.host.whiteBoardViewer
    }
}
