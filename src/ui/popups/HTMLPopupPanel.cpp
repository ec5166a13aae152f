/*
 * Places a web page over the stage. show keeps what it is given and reloads or places only on a
 * change; setValidSize works out the geometry from the kept values, so it can run again for
 * another stage size.
 */
#include "ui/popups/HTMLPopupPanel.h"

#include "common/AppContext.h"
#include "common/Tools.h"
#include "ui/popups/PopupLayer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double PANEL_MARGIN = 20;
/// Of a panel that has been given no location, at 160 dpi.
constexpr QSizeF UNPLACED_SIZE{400, 300};

/// A panel without area, or larger than the stage, would take its close button out of reach.
double panelRatio(double asked, double fallback)
{
    // An asked ratio of -1 gives the fallback, 1.5 gives 1.
    return asked > 0 ? std::min(asked, 1.0) : fallback;
}

} // namespace

HTMLPopupPanel::HTMLPopupPanel(AppContext &oslObj)
    : Popup(u"Ui/popups/HTMLPopupPanelSkin.qml"_s)
    , m_oslObj(oslObj)
{
    setName(NAME);
}

void HTMLPopupPanel::show(const QString &url, const QString &location, double widthRatio, double heightRatio)
{
    if (url != m_url) {
        m_url = url;
        m_htmlFrame.load(url);
    }
    if (location != m_location) {
        m_location = location;
        m_placed = true;
        m_widthRatio = widthRatio;
        m_heightRatio = heightRatio;
        setValidSize();
    }
    // Runs without any change too, so that a hidden panel comes back.
    setVisible(true);
}

void HTMLPopupPanel::openInBrowser()
{
    Tools::navigateTo(m_oslObj, m_url, Tools::NEW_WINDOW);
    closeMe();
}

void HTMLPopupPanel::setValidSize()
{
    // Without a layer there is no stage to measure; the kept values wait for a later call.
    if (!layer()) {
        return;
    }
    const bool atSide = m_location == u"l" || m_location == u"r";
    const bool atTopOrBottom = m_location == u"t" || m_location == u"b";
    const QSizeF stage = layer()->stageSize();
    // On a 1000 x 800 stage "l" with default ratios gives 500 x 720, placed at 20, 40; "b" gives
    // 900 x 480 at 50, 310.
    const QSizeF placedSize(stage.width() * panelRatio(m_widthRatio, atSide ? 0.5 : 0.9),
                            stage.height() * panelRatio(m_heightRatio, atTopOrBottom ? 0.6 : 0.9));
    const QSizeF unplacedSize = (UNPLACED_SIZE * m_oslObj.constants().getDPIBasedValue(1)).boundedTo(stage);
    const QSizeF size = m_placed ? placedSize : unplacedSize;
    const QSizeF spare = stage - size;
    // Centred on both axes; an edge then moves only its own axis.
    QPointF position(spare.width() / 2, spare.height() / 2);
    if (atSide) {
        position.setX(m_location == u"l" ? PANEL_MARGIN : spare.width() - PANEL_MARGIN);
    } else if (atTopOrBottom) {
        position.setY(m_location == u"t" ? PANEL_MARGIN / 2 : spare.height() - PANEL_MARGIN / 2);
    }
    setGeometry(QRect(position.toPoint(), size.toSize()));
}
