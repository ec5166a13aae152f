#pragma once

#include "ui/popups/HTMLPopupPanel.h"
#include "ui/popups/KTAlert.h"
#include "ui/popups/StatusBanner.h"

/// Opens, reuses and closes the status banner, the named alert windows and the web-page panel.
class Notices
{
public:
    explicit Notices(UiContext &ui);

    /// Shows the banner. One that is open comes to the front and keeps its text, unless it is to be replaced.
    void setAlert(const QString &text, const QString &styleName = StatusBanner::ALERT_BOX,
                  bool replace = false, bool modal = false);
    void removeAlert();
    /// Null while no banner is open.
    StatusBanner *banner() const;

    /// The new window; null when one of that name is open or the user has asked not to see it again.
    KTAlert *showNotice(const Notice &notice);
    void removeNotice(const QString &name);

    /// Shows the address in the panel; an empty one closes the panel.
    void showHTMLIFrame(const QString &url, const QString &location = QStringLiteral("c"),
                        double widthRatio = HTMLPopupPanel::DEFAULT_RATIO,
                        double heightRatio = HTMLPopupPanel::DEFAULT_RATIO);
    /// Null while no panel is open.
    HTMLPopupPanel *htmlIFrame() const;

    void closeAllPopups();

private:
    UiContext &m_ui;
};
