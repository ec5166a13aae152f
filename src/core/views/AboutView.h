#pragma once

#include "core/views/ClientView.h"

/// Tells of the product, holds the attendee's two settings and shows the diagnostic log.
class AboutView : public ClientView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")
    Q_PROPERTY(QString aboutText READ aboutText CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(
        bool audioNotifications READ audioNotifications WRITE setAudioNotifications NOTIFY settingsChanged)
    Q_PROPERTY(int chatFontSize READ chatFontSize WRITE setChatFontSize NOTIFY settingsChanged)
    /// The latest part of the log: all of a long one would take seconds to lay out.
    Q_PROPERTY(QString logText READ logText NOTIFY logTextChanged)

public:
    explicit AboutView(AppContext &oslObj);

    QString aboutText() const;
    static QString version();
    bool audioNotifications() const;
    void setAudioNotifications(bool on);
    int chatFontSize() const;
    void setChatFontSize(int index);
    QString logText() const;

signals:
    void settingsChanged();
    void logTextChanged();
    void backRequested();
};
