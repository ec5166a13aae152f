#pragma once

#include "platform/device/WebPage.h"
#include "ui/popups/Popup.h"

class AppContext;

/// A web page in a panel over the room, at an edge of the stage or in its centre.
class HTMLPopupPanel : public Popup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(WebPage *htmlFrame READ htmlFrame CONSTANT)

public:
    static constexpr QLatin1String NAME{"htmlPopupPanel"};
    /// Stands for the location's own share of the stage.
    static constexpr double DEFAULT_RATIO = -1;

    explicit HTMLPopupPanel(AppContext &oslObj);

    /// `location` is "l", "r", "t" or "b" for an edge and anything else for the centre; the ratios are shares
    /// of the stage. The same address is not loaded again, and the same location keeps its earlier ratios.
    void show(const QString &url, const QString &location, double widthRatio, double heightRatio);

    /// Hands the page to the device's browser and closes the panel.
    Q_INVOKABLE void openInBrowser();

    WebPage *htmlFrame() { return &m_htmlFrame; }
    QString url() const { return m_url; }

    void setValidSize() override;
    void centre() override {}

private:
    AppContext &m_oslObj;
    WebPage m_htmlFrame{this};
    QString m_url;
    QString m_location;
    /// A panel keeps its first size until a location is given; one that is taken away again means the centre.
    bool m_placed = false;
    double m_widthRatio = DEFAULT_RATIO;
    double m_heightRatio = DEFAULT_RATIO;
};
