#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppContext;

/// How the room view shares its space among the users list, the chat and the stage. The attendee and the
/// presenter both change it, and the last change holds.
class RoomLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The layout belongs to the room.")
    Q_PROPERTY(int chatSize READ chatSize WRITE setChatSize NOTIFY changed)
    Q_PROPERTY(double leftContainerWidth READ leftContainerWidth NOTIFY changed)
    /// Shares of the height, from 0 to 1.
    Q_PROPERTY(double usersShare READ usersShare NOTIFY changed)
    Q_PROPERTY(double chatShare READ chatShare NOTIFY changed)
    Q_PROPERTY(bool chatVisible READ isChatVisible NOTIFY changed)
    /// Otherwise the chat has the main area.
    Q_PROPERTY(bool showsStage READ showsStage NOTIFY changed)

public:
    enum ChatSize { CHAT_NONE, CHAT_SMALL, CHAT_MEDIUM, CHAT_LARGE };

    explicit RoomLayout(AppContext &oslObj);

    int chatSize() const { return m_chatSize; }
    double leftContainerWidth() const { return m_leftContainerWidth; }
    double usersShare() const;
    double chatShare() const;
    bool isChatVisible() const { return m_chatVisible; }
    bool showsStage() const;

    /// The attendee's choice.
    void setChatSize(int size);
    /// Returns to the heights that go with the chat size.
    void resetHeights();
    /// While the soft keyboard is open for the chat, the users list makes room for it.
    void setKeyboardOpen(bool open);

    // The presenter's choices.
    void collapseChat(bool collapsed);
    void collapseLeftContainer(bool collapsed);

signals:
    void changed();

private:
    void setHeights(int usersPercent, int chatPercent);

    AppContext &m_oslObj;
    int m_chatSize = CHAT_SMALL;
    double m_leftContainerWidth;
    int m_usersPercent = 0;
    int m_chatPercent = 0;
    bool m_chatVisible = true;
    bool m_keyboardOpen = false;
};
