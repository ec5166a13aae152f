#pragma once

#include "attendees/users/StreamControl.h"
#include "attendees/users/UserListModel.h"
#include "platform/rtmp/RemoteSharedObject.h"
#include "ui/components/NavigatorCanvasComponent.h"

#include <QSet>

#include <deque>

/// Mirrors the people of the room from the shared object "users_so", and shows those whom the attendee may
/// see.
class UsersManagerComponent : public NavigatorCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The room creates its users manager")
    Q_PROPERTY(UserListModel *usersData READ usersData CONSTANT)
    Q_PROPERTY(int numOfUsers READ numOfUsers NOTIFY numOfUsersChanged)

public:
    /// Listing a user costs four to five microseconds, so this many keep a turn of the event loop within a
    /// sixth of a frame while a crowded room's list is built; a room of fewer is listed at once.
    static constexpr qsizetype MAX_USERS_LISTED_A_TURN = 512;

    UsersManagerComponent(AppContext &oslObj, UserStreams &streams);
    ~UsersManagerComponent() override;

    static bool hasPresenterPermissions(const Value::Record &profile);

    /// Null when the user has no stream.
    MediaStream *streamOf(const User &user) const { return m_streams.streamOf(user.userID()); }

    /// Joins the shared object; `client` takes the server's calls through it.
    void join(const CallTable &client);
    /// Builds the list from all slots, a part a turn, and follows their changes from then on. Until it is
    /// built the rows and the count stay as they were, and the changes that come meanwhile wait.
    void initializeUsersList();
    /// The list is being built, or changes that came meanwhile are still to be applied.
    bool isListing() const { return m_listing || !m_held.empty(); }
    /// Leaves the shared object. The list stays as it is.
    void leave();

    UserListModel *usersData() { return &m_usersData; }
    /// Counts those who are not listed, too.
    int numOfUsers() const
    {
        return static_cast<int>(m_listing ? m_listing->shownCount.size() : m_numOfUsersCollection.size());
    }
    bool isOwnID(const QString &userID) const { return userID == ownID(); }
    /// Null when no such user is listed.
    User *getUser(const QString &userID) const;
    /// The listed user's profile, else the user's slot.
    std::optional<Value::Record> getProfile(const QString &userID) const;

    /// Sends one changed field of a user, or with no id of the attendee, to the server.
    void updateUserProfile(const QString &key, const Value &value, const QString &userID = {},
                           bool flag = false);
    void setTyping(bool typing);

    /// Marks a listed user with the choice, counted from 0, that the user voted for.
    void instantPollVoted(const QString &userID, double vote);
    void clearAllInstantPollVotesLocally();

    /// Reacts to one changed field of a listed user's profile.
    void handleUserChanges(const QString &field, const Value &value, User &user);
    void updateShowingCamera(User &user) const { m_streamControl.updateShowingCamera(user); }

signals:
    /// The shared object has reported a change list.
    void synchronised();
    void numOfUsersChanged();
    void myPermissionsChanged();

protected:
    void onCreationComplete() override;

private:
    using UsersByID = std::unordered_map<QString, std::unique_ptr<User>>;

    /// A list being built, while the rows show the one before.
    struct Listing
    {
        /// The slots to list, as the object had them when the build began. Each is read as it is when its
        /// turn comes; what changed since comes after the build, in the change lists held meanwhile.
        QStringList userIDs = {};
        qsizetype next = 0;
        std::optional<Value::Record> rememberedProfile = std::nullopt;
        /// Those whom the rows show, and those whom the count counts, until the build ends.
        UsersByID shownUsers = {};
        QSet<QString> shownCount = {};
        /// Tells the part that a build asked for from that of a build begun after it.
        quint64 serial = 0;
    };

    QString ownID() const;
    void listSome();
    void listSlot(const QString &userID, const std::optional<Value::Record> &rememberedProfile);
    void finishListing();
    /// Runs `apply` at once, or when the list is built and what came before it has been applied.
    void whenListed(std::function<void()> apply, bool isChangeList);
    void applySomeHeld();
    void askToApplyHeld();
    void onSyncUsersManager_so(const ChangeList &changes);
    void applyChanges(const ChangeList &changes);
    void onSlotChanged(const QString &userID, const Value &oldSlot);
    void onPermissionsChanged(User &user);
    void adoptOwnSlot(Value::Record slot);
    bool showAllNames() const;
    User *addUserIfShown(const QString &userID, const Value::Record &record);
    void removeUser(const QString &userID);
    /// Hands the users that are no longer listed, or that outlive the room, to the device, which frees their
    /// profiles on a thread and destroys them a part a turn; nothing of them calls back meanwhile.
    void letGoOf(UsersByID &&users);

    /// What came while the list was being built.
    struct Held
    {
        std::function<void()> apply;
        bool isChangeList;
    };

    UserStreams &m_streams;
    RemoteSharedObject m_users_so;
    StreamControl m_streamControl;
    UsersByID m_usersArray;
    UserListModel m_usersData;
    QSet<QString> m_numOfUsersCollection;
    std::optional<Listing> m_listing;
    quint64 m_listings = 0;
    std::deque<Held> m_held;
    bool m_isApplyingHeldAsked = false;
    bool m_followsChanges = false;
};
