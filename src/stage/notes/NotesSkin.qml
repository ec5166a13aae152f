import QtQuick
import Ostrelin.Platform
import Ostrelin.Ui
import Ostrelin.Stage

Rectangle {
    id: root

    required property NotesComponent host

    color: notesText.visible ? Style.surface : Style.background

    EmptyState {
        objectName: "emptyNotes"
        anchors.fill: parent
        visible: !notesText.visible
        iconName: "Notes"
        text: "No notes have been written yet."
    }

    WebPageView {
        id: notesText

        objectName: "notesText"
        anchors.fill: parent
        visible: !root.host.notesText.empty
        page: root.host.notesText
        zoomFactor: Ui.densityFactor
        Accessible.name: "The room's notes"
    }
}
