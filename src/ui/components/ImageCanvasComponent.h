#pragma once

#include "ui/components/NavigatorCanvasComponent.h"

/// The base of the stage's tools. A tool keeps no showing state unless it overrides the hook itself.
class ImageCanvasComponent : public NavigatorCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    using NavigatorCanvasComponent::NavigatorCanvasComponent;

    void notifyShowingState(bool /*shown*/) override {}
};
