#pragma once

#include "stage/whiteboard/WhiteBoardViewerComponent.h"
#include "ui/components/ImageCanvasComponent.h"

/// The stage tool of the whiteboard tab. It joins the whiteboard when the tab is first shown.
class WhiteBoardComponent : public ImageCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(WhiteBoardViewerComponent *viewer READ viewer CONSTANT)

public:
    explicit WhiteBoardComponent(AppContext &oslObj);

    WhiteBoardViewerComponent *viewer() { return &m_viewer; }

private:
    void onCreationComplete() override;

    WhiteBoardViewerComponent m_viewer;
};
