/*
 * Holds a text and a warning flag that are fixed at construction, so new words need a new banner,
 * and names itself so that Notices can find the open one.
 */
#pragma once

#include "ui/popups/Popup.h"

/// The one message bar over the room, for states such as a lost connection.
class StatusBanner : public Popup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool warning READ isWarning CONSTANT)

public:
    static constexpr QLatin1String NAME{"statusBanner"};
    static constexpr QLatin1String ALERT_BOX{"alertBox"};
    static constexpr QLatin1String RED_ALERT_BOX{"redAlertBox"};

    // Only the exact red style name sets the warning; any other style gives a plain banner.
    StatusBanner(QString text, const QString &styleName)
        : Popup(QStringLiteral("Ui/popups/StatusBannerSkin.qml"))
        , m_text(std::move(text))
        , m_warning(styleName == RED_ALERT_BOX)
    {
        setName(NAME);
    }

    QString text() const { return m_text; }
    bool isWarning() const { return m_warning; }

    // The layer asks this on opening, so setModal() has to come first.
    bool takesFocus() const override { return isModal(); }

private:
    QString m_text;
    bool m_warning;
};
