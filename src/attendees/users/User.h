#pragma once

#include "platform/amf/Value.h"

#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppContext;
class HttpRequest;
class PictureJob;
struct Picture;
class UsersManagerComponent;

/// One listed user of the room: a copy of the user's slot, and what the list and the streams make of it.
class User : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The users manager lists the users")

public:
    /// The list's ranks, from the top.
    enum class Order { Presenter = 1, PresentingAttendee, Moderator, PhoneBridge, Attendee, Other };

    /// Takes only the fields that say who the user is. The rest arrive with the first copy(), which
    /// therefore reports them.
    User(UsersManagerComponent &manager, QString userID, const Value::Record &slot);
    ~User() override;

    /// An attendee's name as the list shows it: in some rooms only the first name and an initial.
    static QString massageName(const AppContext &oslObj, const QString &name, double role);

    UsersManagerComponent &manager() const { return m_manager; }
    const QString &userID() const { return m_userID; }
    double role() const { return m_role; }
    bool isMe() const { return m_isMe; }
    /// A recorded user of a replay.
    bool isRecast() const { return m_userID.toDouble() < 0; }
    bool isLiveOrvex() const { return m_profile["isBridge"].toBool() && !isRecast(); }
    bool isNewOrvex() const
    {
        return m_profile["isBridge"].toBool() && !m_profile["streamName"].toText().isEmpty();
    }

    const Value::Record &profile() const { return m_profile; }
    /// Gives up the profile of a user about to be destroyed, so that it may be freed elsewhere.
    Value::Record takeProfile() { return std::exchange(m_profile, {}); }
    /// Merges a later version of the slot. A field that the slot no longer has keeps its value.
    void copy(const Value::Record &slot);
    void setProfileField(const QString &field, const Value &value);

    const QString &name() const { return m_name; }
    void setName(const QString &name);
    Order order() const { return m_order; }
    /// Ranks the user anew, and says whether the rank has changed.
    bool setOrder();
    const QString &groupLeaderName() const { return m_groupLeaderName; }
    double groupLeaderID() const { return m_groupLeaderID; }

    /// The camera record while the user's video is shown, else nothing.
    const Value &showingCamera() const { return m_showingCamera; }
    void setShowingCamera(const Value &camera);
    /// Sound is arriving at the rate of speech.
    bool actuallySpeaking() const { return m_actuallySpeaking; }
    void setActuallySpeaking(bool speaking);
    /// The number of the choice that the user voted for, from 1; 0 for no vote.
    int vote() const { return m_profile["vote"].toInt32(); }

    /// The side of the square that a row shows the picture in, at 160 dpi.
    static constexpr double PICTURE_SIDE = 36;
    /// Null until the picture has been fetched. It is kept at the size that a row shows it.
    const QImage &image() const { return m_image; }
    /// Asks the service for the picture, once.
    void fetchImage();
    /// Drops the picture's fetch and decoding, so that neither calls back, and fetches nothing from then on:
    /// for a user who outlives the list.
    void cutOff();

    /// 1 while the user's voice plays, else 0.
    int speakingVolume = 0;
    /// The user's stream is playing.
    bool streaming = false;
    /// The stream is to play at volume 0.
    bool muted = false;

signals:
    /// Something that the user's row shows may have changed.
    void changed();

private:
    void merge(const QStringList &path, const Value::Record &source);
    void write(const QStringList &path, const Value &value, bool isReported = true);
    /// Every field of the profile is in the slot with the same value: merged, the slot would be the profile.
    bool isHeldBy(const Value::Record &slot) const;
    /// Merges such a slot by sharing it, at the cost of one look-up for each of its fields.
    void takeWhole(const Value::Record &slot);
    void report(const QString &field, const Value &value);
    Value valueAt(const QStringList &path) const;
    Order rank() const;
    void onImageFetched(const std::optional<QByteArray> &bytes);
    void onImageDecoded(const Picture &picture);

    UsersManagerComponent &m_manager;
    const QString m_userID;
    const double m_role;
    const bool m_isMe;
    Value::Record m_profile;
    QString m_name;
    Order m_order = Order::Other;
    QString m_groupLeaderName;
    double m_groupLeaderID = 0;
    Value m_showingCamera;
    /// While a slot is merged, the changes of its fields are told once, at its end.
    bool m_isMerging = false;
    bool m_hasMergedChanges = false;
    bool m_actuallySpeaking = false;
    bool m_isCutOff = false;
    QImage m_image;
    std::unique_ptr<HttpRequest> m_imageRequest;
    std::unique_ptr<PictureJob> m_imageDecoding;
};
