import QtQuick
import Ostrelin.Ui

// Shows its component's name as its title.
ViewSkin {
    id: root

    required property SkinnedComponent host

    title: root.host.objectName
}
