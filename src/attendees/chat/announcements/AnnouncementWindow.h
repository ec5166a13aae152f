#pragma once

#include "attendees/chat/ChatMessage.h"
#include "ui/components/SkinnedComponent.h"

#include <QStringListModel>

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
    /// The banner shows only the start of the announcement.
    Q_PROPERTY(bool isCut MEMBER m_isCut NOTIFY messageChanged)
    /// The whole announcement in pieces, once the attendee has asked to read it whole; else empty.
    Q_PROPERTY(QAbstractItemModel *pieces READ pieces CONSTANT)
    Q_PROPERTY(bool readsWhole READ readsWhole NOTIFY readsWholeChanged)

public:
    explicit AnnouncementWindow(AppContext &oslObj);

    /// Takes the text and the colour, in the font size that the attendee prefers at this moment.
    void addMessage(const ChatMessage &message);

    /// Shows the whole of the announcement that the room holds.
    Q_INVOKABLE void readWhole();
    QAbstractItemModel *pieces() { return &m_pieces; }
    bool readsWhole() const { return m_pieces.rowCount() > 0; }

    bool isShown() const { return m_isShown; }
    /// Hiding the window ends a sound that loops, and the reading of the whole.
    void setShown(bool shown);

signals:
    void shownChanged();
    void messageChanged();
    void readsWholeChanged();

private:
    void stopReadingWhole();

    AppContext &m_oslObj;
    bool m_isShown = false;
    QString m_text;
    QColor m_backgroundColor = Qt::white;
    int m_fontSize = 1;
    bool m_isCut = false;
    QStringListModel m_pieces;
};
