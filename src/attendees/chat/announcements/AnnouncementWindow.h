#pragma once

#include "attendees/chat/ChatMessage.h"
#include "ui/components/SkinnedComponent.h"

class AppContext;

/// The banner over the stage that shows the presenters' announcement.
class AnnouncementWindow : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The announcements manager makes its window.")
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY messageChanged)
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor NOTIFY messageChanged)
    Q_PROPERTY(int fontSize MEMBER m_fontSize NOTIFY messageChanged)

public:
    explicit AnnouncementWindow(AppContext &oslObj);

    /// Takes the text and the colour, in the font size that the attendee prefers at this moment.
    void addMessage(const ChatMessage &message);

    bool isShown() const { return m_isShown; }
    /// Hiding the window ends a sound that loops.
    void setShown(bool shown);

signals:
    void shownChanged();
    void messageChanged();

private:
    AppContext &m_oslObj;
    bool m_isShown = false;
    QString m_text;
    QColor m_backgroundColor = Qt::white;
    int m_fontSize = 1;
};
