#pragma once

#include "screen/vnc/VNCClient.h"
#include "ui/components/SkinnedComponent.h"

#include <list>

/// Shows a live shared screen, fitted to its area or pixel for pixel.
class ImageViewerComponent : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live image tool owns it.")
    Q_PROPERTY(bool fitted READ isFitted NOTIFY fittedChanged)

public:
    explicit ImageViewerComponent(Clock &clock);

    VNCClient &vnc() { return m_vnc; }
    const VNCClient &vnc() const { return m_vnc; }
    bool isFitted() const { return m_fitted; }

    /// Starts with a white screen, in place of any that is shown. A second later the screen is fitted.
    void startViewer(const VNCClient::Settings &settings);
    void stopViewer() { m_vnc.disconnect(); }
    void enableFitToScreen(bool fit);

signals:
    void fittedChanged();
    /// Raised by the skin, whose scroller keeps the taps from whatever lies around it.
    void doubleTapped();

private:
    Clock &m_clock;
    VNCClient m_vnc;
    bool m_fitted = true;
    /// One for each start of the last second, oldest first.
    std::list<Timer> m_resizeTimers;
};
