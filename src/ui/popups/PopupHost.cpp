/*
 * Carries the popup's placement to the item on screen and the skin's implicit size back to the
 * popup, which answers a new measure with placementChanged.
 */
#include "ui/popups/PopupHost.h"

#include "ui/popups/Popup.h"

PopupHost::PopupHost(QQuickItem *parent)
    : ComponentHost(parent)
{
    // Popup::centreIn() reckons the scaled size from the top left. At x 100, width 200 and scale
    // 0.5 the item covers 100 to 200; scaled about its centre it would cover 150 to 250.
    setTransformOrigin(TopLeft);
    connect(this, &ComponentHost::componentChanged, this, &PopupHost::followPopup);
    connect(this, &QQuickItem::implicitWidthChanged, this, &PopupHost::reportMeasure);
    connect(this, &QQuickItem::implicitHeightChanged, this, &PopupHost::reportMeasure);
}

Popup *PopupHost::popup() const
{
    return qobject_cast<Popup *>(component());
}

void PopupHost::followPopup()
{
    if (!popup()) {
        return;
    }
    setObjectName(popup()->name());
    connect(popup(), &QObject::objectNameChanged, this, [this](const QString &name) { setObjectName(name); });
    connect(popup(), &Popup::placementChanged, this, &PopupHost::applyPlacement);
    // The layer sizes a popup before listing it, so that placementChanged may have passed unheard.
    applyPlacement();
}

void PopupHost::applyPlacement()
{
    setScale(popup()->scale());
    setPosition(popup()->geometry().topLeft());
    setSize(popup()->geometry().size());
}

void PopupHost::reportMeasure()
{
    if (popup()) {
        popup()->setMeasuredSize({implicitWidth(), implicitHeight()});
    }
}
