pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui

// The busy indicator: a light that runs clockwise round a ring of ticks. Hidden, it does not animate.
Item {
    id: root

    property real size: Style.dp(30)
    property int numTicks: 12
    // -1 stands for a tenth of the size.
    property real tickWidth: -1
    // Milliseconds for one turn of the light, and for a tick to fade; a fade of 1 stands for 0.6 turns.
    property int speed: 1000
    property int fadeSpeed: 600
    property color color: Style.text
    property bool autoPlay: true
    property bool isPlaying: root.autoPlay
    readonly property bool animating: root.isPlaying && root.visible

    // How far the light has come, in turns.
    property real turn: 0
    readonly property real stroke: root.tickWidth < 0 ? root.size / 10 : root.tickWidth
    readonly property real fadeTurns: root.fadeSpeed === 1 ? 0.6 : root.fadeSpeed / root.speed

    function play() {
        root.isPlaying = true;
    }

    function stop() {
        root.isPlaying = false;
    }

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Animation
    Accessible.name: "Busy"
    onSpeedChanged: {
        if (light.running) {
            light.restart();
        }
    }

    NumberAnimation {
        id: light

        target: root
        property: "turn"
        from: 0
        to: 1
        duration: root.speed
        loops: Animation.Infinite
        running: root.animating
    }

    Repeater {
        model: root.numTicks

        Item {
            id: tick

            required property int index
            readonly property real age: (root.turn - tick.index / root.numTicks + 1) % 1
            readonly property real innerRadius: (root.numTicks + 2) * root.stroke / (2 * Math.PI)
            readonly property real outerRadius: root.size / 2 - root.stroke

            x: root.width / 2
            y: root.height / 2
            rotation: 360 * tick.index / root.numTicks
            opacity: root.isPlaying ? Math.max(0.1, 1 - 0.9 * tick.age / root.fadeTurns) : 0.1

            Rectangle {
                x: -root.stroke / 2
                y: -tick.outerRadius - root.stroke / 2
                width: root.stroke
                height: tick.outerRadius - tick.innerRadius + root.stroke
                radius: root.stroke / 2
                color: root.color
                antialiasing: true
            }
        }
    }
}
