import Ostrelin.Ui

// The frame of a window that the user cannot close.
KTTitleWindowSkin {
    closeButtonVisible: false
}
