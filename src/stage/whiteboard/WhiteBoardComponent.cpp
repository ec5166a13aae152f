/*
 * Hands the viewer a white board colour and so joins the shared object, once the component has
 * been created.
 */
#include "stage/whiteboard/WhiteBoardComponent.h"

using namespace Qt::StringLiterals;

WhiteBoardComponent::WhiteBoardComponent(AppContext &oslObj)
    : ImageCanvasComponent(oslObj, u"Stage/whiteboard/WhiteBoardSkin.qml"_s)
    , m_viewer(oslObj, WhiteBoardViewerComponent::Kind::Tab)
{
}

void WhiteBoardComponent::onCreationComplete()
{
    m_viewer.sendInitInformation(Qt::white);
}
