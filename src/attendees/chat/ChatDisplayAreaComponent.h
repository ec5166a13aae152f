#pragma once

#include "attendees/chat/ChatMessage.h"
#include "platform/device/Clock.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <memory>

class AppContext;

/// The rows of one chat box: in the order of their arrival, or, once a highlighted row has come, by message
/// id with the highest first.
class ChatDisplayAreaComponent : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A chat box makes its list.")
    /// The preference: 0 small, 1 medium, 2 large.
    Q_PROPERTY(int chatFontSize READ chatFontSize NOTIFY preferencesChanged)
    Q_PROPERTY(bool newestFirst READ isSorted NOTIFY sorted)

public:
    /// The text of a row is what it shows of its message.
    enum Role { TextFlowRole = Qt::UserRole, IsNoticeRole, MarkerRole, BackgroundRole, TextMarginRole };

    ChatDisplayAreaComponent(AppContext &oslObj, int chatBoxType, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int chatFontSize() const;
    bool isSorted() const { return m_isSorted; }

    /// Adds a message whose text has been formatted. A notice's white space is not kept.
    void addText(const ChatMessage &message, bool markNew, bool isNotice = false);
    void removeMessages(const Value::List &messageIds);
    void removeAllMessages();
    /// Asks the view for the newest row after the current event, and only once for a burst of messages.
    Q_INVOKABLE void scrollToBottom();

signals:
    void preferencesChanged();
    void sorted();
    void scrollRequested(int row);

private:
    struct Row
    {
        QString textFlow;
        bool isNotice = false;
        int textMargin = 0;
        QColor background;
        int imgType = 0;
        std::optional<double> msgID;
        /// Counts up from row to row.
        quint64 arrival = 0;
        /// The message id; without one the highest id so far, which keeps the row's place in time.
        double sortKey = 0;
        std::unique_ptr<Timer> newMarkTimer;
    };

    static bool standsAbove(const Row &one, const Row &other);
    Row rowFor(const ChatMessage &message, bool markNew, bool isNotice);
    int imgTypeFor(const ChatMessage &message, bool markNew) const;
    QColor backgroundFor(const ChatMessage &message) const;
    void sortByMessageID();
    void clearNewMark(quint64 arrival);
    std::deque<Row>::iterator eraseRow(const std::deque<Row>::iterator &row);
    int indexOf(const std::deque<Row>::const_iterator &row) const;

    AppContext &m_oslObj;
    const int m_maxLines;
    std::deque<Row> m_messagesData;
    quint64 m_arrivals = 0;
    double m_highestID = 0;
    bool m_isSorted = false;
    bool m_isScrollPending = false;
};
