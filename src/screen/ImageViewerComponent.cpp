/*
 * Starts the VNC client on a new share and, one second after each start, switches the view to
 * fitted.
 */
#include "screen/ImageViewerComponent.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::seconds FIT_AFTER_START{1};

} // namespace

ImageViewerComponent::ImageViewerComponent(Clock &clock)
    : SkinnedComponent(u"Screen/ImageViewerSkin.qml"_s)
    , m_clock(clock)
    , m_vnc(clock)
{
}

void ImageViewerComponent::startViewer(const VNCClient::Settings &settings)
{
    m_vnc.connect(settings);
    m_resizeTimers.emplace_back(m_clock, [this] {
        enableFitToScreen(true);
        // All timers run equally long, so the one that fires is at the front.
        m_resizeTimers.pop_front();
    });
    m_resizeTimers.back().start(FIT_AFTER_START);
}

void ImageViewerComponent::enableFitToScreen(bool fit)
{
    if (std::exchange(m_fitted, fit) != fit) {
        emit fittedChanged();
    }
}
