#pragma once

#include "ui/popups/BasePopup.h"

/// A popup in the mobile frame: the root of its skin is a `MobilePopupSkin`.
class BaseMobilePopup : public BasePopup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    using BasePopup::BasePopup;
};
