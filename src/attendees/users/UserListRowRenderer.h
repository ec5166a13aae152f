#pragma once

#include "attendees/users/User.h"
#include "platform/device/Clock.h"
#include "platform/playback/MediaStream.h"
#include "ui/text/ShownText.h"

#include <QColor>
#include <QPointer>

/// What one row of the users list shows of its user. Only rows that are on the screen have one, so only
/// they fetch pictures and animate.
class UserListRowRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(User *user READ user WRITE setUser NOTIFY changed)
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString fullname READ fullname NOTIFY changed)
    Q_PROPERTY(QColor nameColor READ nameColor NOTIFY changed)
    /// Empty for a status that has no icon.
    Q_PROPERTY(QString userIcon READ userIcon NOTIFY changed)
    Q_PROPERTY(bool showsStatus READ showsStatus NOTIFY changed)
    Q_PROPERTY(bool typing READ isTyping NOTIFY changed)
    /// The number of the user's choice in the poll; 0 for none.
    Q_PROPERTY(int vote READ vote NOTIFY changed)
    Q_PROPERTY(QColor voteColor READ voteColor NOTIFY changed)
    Q_PROPERTY(QImage image READ image NOTIFY changed)
    /// The side of the picture's square at 160 dpi, at which the picture is kept.
    Q_PROPERTY(double pictureSide READ pictureSide CONSTANT)
    Q_PROPERTY(MediaStream *stream READ stream NOTIFY changed)
    Q_PROPERTY(bool speaking READ isSpeaking NOTIFY changed)
    /// 0 shows no wave, 1 both, 2 the outer one.
    Q_PROPERTY(int wavesStep READ wavesStep NOTIFY wavesStepChanged)

public:
    enum State { Default, ShowingPicture, ShowingVideo, Hidden };
    Q_ENUM(State)

    using QObject::QObject;

    User *user() const { return m_user; }
    void setUser(User *user);

    State state() const;
    QString fullname() const
    {
        return m_user ? shown::isolated(shown::plainText(m_user->name(), shown::LABEL_LENGTH)) : QString();
    }
    QColor nameColor() const;
    QString userIcon() const;
    bool showsStatus() const { return field("status").toInt32() != 0; }
    bool isTyping() const { return field("typing").toBool(); }
    int vote() const { return m_user ? std::max(m_user->vote(), 0) : 0; }
    QColor voteColor() const;
    QImage image() const { return m_user ? m_user->image() : QImage(); }
    static double pictureSide() { return User::PICTURE_SIDE; }
    MediaStream *stream() const;
    bool isSpeaking() const { return m_waves.has_value(); }
    int wavesStep() const { return m_wavesStep; }

signals:
    void changed();
    void wavesStepChanged();
    /// The user's camera wants a window of its own, and the row does not show it.
    void expandVideo();

private:
    Value field(QAnyStringView name) const { return m_user ? m_user->profile()[name] : Value(); }
    void followUser();
    void setWaves(bool on);
    void setWavesStep(int step);

    QPointer<User> m_user;
    bool m_videoDetached = false;
    std::optional<Timer> m_waves;
    int m_wavesStep = 0;
};
