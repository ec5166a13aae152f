#include "attendees/users/UsersManagerComponent.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int PRESENTER_PERMISSION_BITS = 0b111;
/// From this many users on, typing marks would cost the server more than they are worth.
constexpr int CROWDED_ROOM = 100;

// The room property usersListPreference: who sees the attendees.
constexpr int MODERATORS_SEE_ALL = 0;
constexpr int PRESENTERS_SEE_ALL = 1;
constexpr int EVERYBODY_SEES_ALL = 2;

} // namespace

UsersManagerComponent::UsersManagerComponent(AppContext &oslObj, UserStreams &streams)
    : NavigatorCanvasComponent(oslObj, u"Attendees/users/UsersManagerSkin.qml"_s)
    , m_streams(streams)
    , m_users_so(oslObj.nc(), u"users_so"_s, RemoteSharedObject::Persistence::Transient)
    , m_streamControl(oslObj, m_users_so, streams)
{
    connect(&m_users_so, &RemoteSharedObject::synced, this, [this](const ChangeList &changes) {
        if (m_followsChanges) {
            whenListed([this, changes] { onSyncUsersManager_so(changes); }, true);
        }
        emit synchronised();
    });
}

UsersManagerComponent::~UsersManagerComponent()
{
    m_streams.resetAll();
    // The users go after the room: what a crowd's list holds is freed where nothing waits for it, and the
    // users themselves a part a turn.
    Disposal &disposal = oslObj().device().disposal();
    m_usersData.empty(disposal);
    letGoOf(std::move(m_usersArray));
    if (m_listing) {
        letGoOf(std::move(m_listing->shownUsers));
    }
    m_users_so.close(disposal);
}

void UsersManagerComponent::onCreationComplete()
{
    oslObj().handleComponentReady(u"myUsersManager"_s);
}

bool UsersManagerComponent::hasPresenterPermissions(const Value::Record &profile)
{
    return (profile["permissions"].toInt32() & PRESENTER_PERMISSION_BITS) != 0;
}

void UsersManagerComponent::join(const CallTable &client)
{
    m_users_so.setClient(client);
    m_users_so.connect();
}

void UsersManagerComponent::leave()
{
    m_followsChanges = false;
    m_held.clear();
    if (m_listing) {
        // The rows keep what they show.
        m_usersData.abandonRebuild();
        letGoOf(std::exchange(m_usersArray, std::move(m_listing->shownUsers)));
        m_numOfUsersCollection = std::move(m_listing->shownCount);
        m_listing.reset();
    }
    m_users_so.close();
}

QString UsersManagerComponent::ownID() const
{
    return oslObj().myProfile()["userID"].toText();
}

User *UsersManagerComponent::getUser(const QString &userID) const
{
    const auto found = m_usersArray.find(userID);
    return found == m_usersArray.end() ? nullptr : found->second.get();
}

std::optional<Value::Record> UsersManagerComponent::getProfile(const QString &userID) const
{
    if (const User *user = getUser(userID)) {
        return user->profile();
    }
    const Value slot = m_users_so.data()[userID];
    return slot.isRecord() ? std::optional(slot.toRecord()) : std::nullopt;
}

void UsersManagerComponent::initializeUsersList()
{
    m_streams.resetAll();
    Listing listing{.userIDs = m_users_so.data().keys(), .serial = ++m_listings};
    // The own slot first, so that the own profile is the server's from the first turn on.
    if (const qsizetype mine = listing.userIDs.indexOf(ownID()); mine > 0) {
        listing.userIDs.move(mine, 0);
    }
    // A build that was under way is dropped: the rows still show the list before it.
    m_usersData.beginRebuild();
    if (m_listing) {
        listing.rememberedProfile = getUser(ownID()) ? getProfile(ownID()) : m_listing->rememberedProfile;
        listing.shownUsers = std::move(m_listing->shownUsers);
        listing.shownCount = std::move(m_listing->shownCount);
        letGoOf(std::exchange(m_usersArray, {}));
    } else {
        listing.rememberedProfile = m_usersArray.empty() ? std::nullopt : getProfile(ownID());
        listing.shownUsers = std::exchange(m_usersArray, {});
        listing.shownCount = std::exchange(m_numOfUsersCollection, {});
    }
    m_numOfUsersCollection.clear();
    m_listing = std::move(listing);
    m_followsChanges = true;
    listSome();
}

void UsersManagerComponent::listSome()
{
    Listing &listing = *m_listing;
    const qsizetype end = std::min(listing.next + MAX_USERS_LISTED_A_TURN, listing.userIDs.size());
    while (listing.next < end) {
        listSlot(listing.userIDs[listing.next++], listing.rememberedProfile);
    }
    m_usersData.sortRebuilt();
    if (listing.next < listing.userIDs.size()) {
        oslObj().clock().callLater(this, [this, serial = listing.serial] {
            if (m_listing && m_listing->serial == serial) {
                listSome();
            }
        });
    } else {
        finishListing();
    }
}

void UsersManagerComponent::listSlot(const QString &userID,
                                     const std::optional<Value::Record> &rememberedProfile)
{
    const Value value = m_users_so.data()[userID];
    if (!value.isRecord()) {
        return;
    }
    const Value::Record slot = value.toRecord();
    const bool isMe = isOwnID(userID);
    if (isMe && !rememberedProfile) {
        adoptOwnSlot(slot);
    }
    if (User *user = addUserIfShown(userID, isMe ? rememberedProfile.value_or(slot) : slot)) {
        user->copy(slot);
    }
}

void UsersManagerComponent::finishListing()
{
    UsersByID shownUsers = std::move(m_listing->shownUsers);
    m_listing.reset();
    m_usersData.endRebuild();
    letGoOf(std::move(shownUsers));
    emit numOfUsersChanged();
    if (!m_held.empty()) {
        askToApplyHeld();
    }
}

void UsersManagerComponent::whenListed(std::function<void()> apply, bool isChangeList)
{
    if (isListing()) {
        m_held.push_back({std::move(apply), isChangeList});
    } else {
        apply();
    }
}

void UsersManagerComponent::askToApplyHeld()
{
    if (!std::exchange(m_isApplyingHeldAsked, true)) {
        oslObj().clock().callLater(this, [this] {
            m_isApplyingHeldAsked = false;
            applySomeHeld();
        });
    }
}

void UsersManagerComponent::applySomeHeld()
{
    // A change list a turn, as each would have had a turn of its own, with the calls between them.
    while (!m_listing && !m_held.empty()) {
        const Held held = std::move(m_held.front());
        m_held.pop_front();
        held.apply();
        if (held.isChangeList) {
            break;
        }
    }
    if (!m_listing && !m_held.empty()) {
        askToApplyHeld();
    }
}

void UsersManagerComponent::letGoOf(UsersByID &&users)
{
    std::vector<std::unique_ptr<User>> goners;
    std::vector<Value::Record> profiles;
    goners.reserve(users.size());
    profiles.reserve(users.size());
    for (auto &[userID, user] : users) {
        user->cutOff();
        profiles.push_back(user->takeProfile());
        goners.push_back(std::move(user));
    }
    Device &device = oslObj().device();
    device.disposal().empty(profiles);
    device.disposal().empty(users);
    device.deletionInParts().take(std::move(goners));
}

void UsersManagerComponent::onSyncUsersManager_so(const ChangeList &changes)
{
    // A crowd may come, go or be renamed at once: the rows change together, in one pass for those that go
    // and one for those that come.
    m_usersData.changeTogether([&] { applyChanges(changes); });
}

void UsersManagerComponent::applyChanges(const ChangeList &changes)
{
    for (const SharedObjectChange &change : changes) {
        if (change.code == SharedObjectChange::Code::Delete) {
            removeUser(change.name);
        } else if (change.code == SharedObjectChange::Code::Clear) {
            initializeUsersList();
            break;
        } else if (change.code == SharedObjectChange::Code::Change) {
            onSlotChanged(change.name, change.oldValue);
        }
    }
    emit numOfUsersChanged();
}

void UsersManagerComponent::onSlotChanged(const QString &userID, const Value &oldSlot)
{
    const Value value = m_users_so.data()[userID];
    if (!value.isRecord()) {
        return;
    }
    const Value::Record slot = value.toRecord();
    if (isOwnID(userID)) {
        adoptOwnSlot(slot);
    }
    User *user = getUser(userID);
    if (!user) {
        user = addUserIfShown(userID, slot);
    }
    if (user) {
        user->copy(slot);
    } else if (isOwnID(userID) && oldSlot.isRecord()
               && !oldSlot["permissions"].looselyEquals(slot["permissions"])) {
        emit myPermissionsChanged();
    }
}

void UsersManagerComponent::adoptOwnSlot(Value::Record slot)
{
    // A slot that lacks the id must not make the client forget who it is.
    if (slot["userID"].toText() != ownID()) {
        slot.set("userID", oslObj().myProfile()["userID"]);
    }
    oslObj().setMyProfile(std::move(slot));
}

bool UsersManagerComponent::showAllNames() const
{
    const int preference = oslObj().roomProperties().usersListPreference;
    return preference == EVERYBODY_SEES_ALL
           || (preference == PRESENTERS_SEE_ALL && oslObj().room().iAmPresenter)
           || oslObj().room().iAmModerator;
}

/// Counts the user in any case.
User *UsersManagerComponent::addUserIfShown(const QString &userID, const Value::Record &record)
{
    if (!record["isConferenceBridge"].toBool() && !record["waitingForAudioSelection"].toBool()) {
        m_numOfUsersCollection.insert(userID);
    }
    if (!showAllNames() && record["role"].numberOr(0) <= 1 && !hasPresenterPermissions(record)) {
        return nullptr;
    }
    auto user = std::make_unique<User>(*this, userID, record);
    User &listed = *m_usersArray.emplace(userID, std::move(user)).first->second;
    m_usersData.add(listed);
    return &listed;
}

void UsersManagerComponent::removeUser(const QString &userID)
{
    m_numOfUsersCollection.remove(userID);
    if (User *user = getUser(userID)) {
        m_streamControl.release(*user);
        m_usersData.remove(*user);
        // The removal may come from within the user's own merge.
        m_usersArray.extract(userID).mapped().release()->setParent(this);
        user->deleteLater();
    }
}

void UsersManagerComponent::handleUserChanges(const QString &field, const Value &value, User &user)
{
    // The rest of the merge that took a user off the list must not start the user's stream again.
    if (getUser(user.userID()) != &user) {
        return;
    }
    if (field == "permissions"_L1) {
        onPermissionsChanged(user);
    } else if (field == "name"_L1) {
        user.setName(User::massageName(oslObj(), user.profile()["name"].toText(), user.role()));
        m_usersData.reposition(user);
    } else {
        m_streamControl.handleUserChanges(field, value, user);
    }
}

void UsersManagerComponent::onPermissionsChanged(User &user)
{
    if (user.isMe()) {
        emit myPermissionsChanged();
    }
    if (!user.setOrder()) {
        return;
    }
    const int preference = oslObj().roomProperties().usersListPreference;
    const bool hidesAttendees = (preference == MODERATORS_SEE_ALL && !oslObj().room().iAmModerator)
                                || (preference == PRESENTERS_SEE_ALL && !oslObj().room().iAmPresenter);
    if (hidesAttendees && !hasPresenterPermissions(user.profile())) {
        removeUser(user.userID());
    } else {
        m_usersData.reposition(user);
    }
}

void UsersManagerComponent::updateUserProfile(const QString &key, const Value &value, const QString &userID,
                                              bool flag)
{
    Value::Record myProfile = oslObj().myProfile();
    if (userID.isEmpty()) {
        if (myProfile[key].looselyEquals(value)) {
            return;
        }
        myProfile.set(key, value);
        oslObj().setMyProfile(myProfile);
    }
    oslObj().nc().call(u"setUsersSOProperty"_s,
                       {userID.isEmpty() ? myProfile["userID"] : userID, key, value, flag});
}

void UsersManagerComponent::setTyping(bool typing)
{
    const bool iAmPresenter = oslObj().room().iAmPresenter;
    // A mark that was set is always withdrawn, however the room has grown since.
    if (numOfUsers() < CROWDED_ROOM || iAmPresenter || oslObj().myProfile()["typing"].toBool()) {
        updateUserProfile(u"typing"_s, typing, {}, iAmPresenter);
    }
}

void UsersManagerComponent::instantPollVoted(const QString &userID, double vote)
{
    // A vote for a user who is not listed yet would be lost.
    whenListed(
        [this, userID, vote] {
            if (User *user = getUser(userID)) {
                user->setProfileField(u"vote"_s, vote + 1);
            }
        },
        false);
}

void UsersManagerComponent::clearAllInstantPollVotesLocally()
{
    // In every room, and not only where all names are listed: the rows show the marks that the server
    // reports, and a mark left from an earlier poll would pass for a vote in this one.
    whenListed(
        [this] {
            for (const auto &[userID, user] : m_usersArray) {
                if (user->vote() != 0) {
                    user->setProfileField(u"vote"_s, 0);
                }
            }
        },
        false);
}
