#pragma once

#include "ui/components/ComponentHost.h"

class Popup;

/// Shows a popup where the popup says, and tells it what size its skin asks for. Each of the two depends on
/// the other, which bindings would take for a loop.
class PopupHost : public ComponentHost
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PopupHost(QQuickItem *parent = nullptr);

private:
    Popup *popup() const;
    void followPopup();
    void applyPlacement();
    void reportMeasure();
};
