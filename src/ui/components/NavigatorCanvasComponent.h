#pragma once

#include "ui/components/SkinnedComponent.h"

class AppContext;

/// The base of everything that is shown in a tab of the chat area or of the stage.
class NavigatorCanvasComponent : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    NavigatorCanvasComponent(AppContext &oslObj, const QString &skin)
        : SkinnedComponent(skin)
        , m_oslObj(oslObj)
    {
    }

    AppContext &oslObj() const { return m_oslObj; }
    bool myShowingState() const { return m_myShowingState; }

    virtual void roomEndingCleanup() {}
    virtual void notifyShowingState(bool shown) { m_myShowingState = shown; }

private:
    AppContext &m_oslObj;
    bool m_myShowingState = false;
};
