#pragma once

#include "ui/popups/Popup.h"

class UiContext;

/// A title, a message and one button. It needs no language data, so it can report that there is none.
/// `removed` tells that it was dismissed.
class AlertMsg : public Popup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(QString title READ title NOTIFY textChanged)
    Q_PROPERTY(QString message READ message NOTIFY textChanged)

public:
    explicit AlertMsg(UiContext &ui);

    void show(const QString &title, const QString &message, bool modal = false);

    QString title() const { return m_title; }
    QString message() const { return m_message; }

    void centre() override;

signals:
    void textChanged();

private:
    UiContext &m_ui;
    QString m_title;
    QString m_message;
};
