#include "ui/popups/Popup.h"

#include "ui/popups/PopupLayer.h"

#include <algorithm>
#include <cmath>

namespace {

/// The share of the stage's width and height that a popup may cover.
constexpr double POPUP_SIZE_LIMIT = 0.9;

} // namespace

void Popup::setVisible(bool visible)
{
    if (std::exchange(m_visible, visible) != visible) {
        emit visibleChanged();
    }
}

void Popup::closeMe()
{
    if (m_layer) {
        m_layer->remove(*this);
    }
}

void Popup::moveTo(double x, double y)
{
    setGeometry({QPointF(std::round(x), std::round(y)), m_geometry.size()});
}

void Popup::setMinWidth(double width)
{
    m_minWidth = width;
    setValidSize();
}

void Popup::setMeasuredSize(QSizeF size)
{
    m_measuredSize = size;
    setValidSize();
}

void Popup::setValidSize()
{
    if (!m_layer) {
        return;
    }
    const QSizeF size(m_minWidth > 0 ? m_minWidth : m_measuredSize.width(), m_measuredSize.height());
    const QSizeF limit = m_layer->stageSize() * POPUP_SIZE_LIMIT;
    // A popup that fits is shown at its own size again: one shrunk while the stage was small would
    // otherwise stay shrunk once the stage has grown.
    m_scale =
        size.isEmpty() ? 1 : std::min({1.0, limit.width() / size.width(), limit.height() / size.height()});
    m_geometry.setSize(size);
    centre();
}

void Popup::centre()
{
    if (m_layer) {
        centreIn(m_layer->visibleArea());
    }
}

void Popup::setGeometry(const QRectF &geometry)
{
    m_geometry = geometry;
    emit placementChanged();
}

void Popup::centreIn(const QRectF &area)
{
    // A popup that is higher than the area keeps its title bar within reach.
    const QSizeF laidOut = m_geometry.size() * m_scale;
    moveTo(area.center().x() - laidOut.width() / 2, std::max(0.0, area.center().y() - laidOut.height() / 2));
}
