import Ostrelin.Ui

// A symbol on the action bar or on a window's title bar.
KTImage {
    tint: Style.barText
    hoverTint: Style.barText
}
