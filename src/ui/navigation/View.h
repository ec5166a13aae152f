#pragma once

#include "ui/components/SkinnedComponent.h"

/// One screen on the view stack. Its skin is a `ViewSkin`.
class View : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    using SkinnedComponent::SkinnedComponent;

    /// Runs each time the view becomes the top of the stack.
    virtual void onViewActivate() {}
    /// A view that must not be left by the device's back key says so here.
    virtual bool swallowsBackKey() const { return false; }
};
