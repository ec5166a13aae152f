/*
 * Keeps one user's profile in step with the shared slot and derives the name, rank and picture
 * from it. The constructor takes a few identity fields silently; copy then brings in the rest and
 * reports new or changed fields to the manager, whose reactions may write to the profile in turn.
 * Such writes end in write, which ignores equal values, so a field already set by a reaction is
 * not reported again. The picture comes in two asynchronous steps, fetch and decode, until cutOff
 * ends both.
 */
#include "attendees/users/User.h"

#include "attendees/users/UsersManagerComponent.h"
#include "common/AppContext.h"
#include "common/Tools.h"
#include "platform/device/PictureDecoder.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What a user has from the start without a report. Fields such as "speaking" are not listed, so
// the first copy finds them new and reports them.
constexpr std::array IDENTITY_FIELDS{"hd",
                                     "name",
                                     "userID",
                                     "role",
                                     "pptVideo",
                                     "isBridge",
                                     "streamName",
                                     "offAir",
                                     "s2w",
                                     "nbStreams",
                                     "listenerBuffer",
                                     "listenerMaxBufferLength",
                                     "recastStreamID",
                                     "recastStreamStartTimes",
                                     "format",
                                     "isInterpreter",
                                     "recastOnly"};

// Role 3 is a moderator and any other role from 2 up a presenter. Permissions are looked at before
// role 1, so a user with role 0 who holds them also ranks as PresentingAttendee. A missing role
// counts as 0.
User::Order rankFromRole(const Value::Record &profile)
{
    const double role = profile["role"].numberOr(0);
    if (role >= 2) {
        return role == 3 ? User::Order::Moderator : User::Order::Presenter;
    }
    if (UsersManagerComponent::hasPresenterPermissions(profile)) {
        return User::Order::PresentingAttendee;
    }
    return role == 1 ? User::Order::Attendee : User::Order::Other;
}

bool isContainer(const Value &value)
{
    return value.isRecord() || value.isList();
}

/// The merge's rule within a list, where nothing is reported: item by item, and into the containers that an
/// item holds, so that a field which a later item leaves out keeps its value there too.
Value mergedSilently(const Value &older, const Value &newer)
{
    if (!isContainer(older) || !isContainer(newer)) {
        return newer;
    }
    if (older.isList() && newer.isList()) {
        // Starts from the older items, so a shorter newer list removes nothing: [{a:1, b:2}, 7]
        // merged with [{a:5}] gives [{a:5, b:2}, 7].
        Value::List items = older.toList();
        const Value::List newerItems = newer.toList();
        for (qsizetype index = 0; index < newerItems.size(); ++index) {
            if (index < items.size()) {
                items[index] = mergedSilently(items.at(index), newerItems.at(index));
            } else {
                items.append(newerItems.at(index));
            }
        }
        return items;
    }
    Value::Record fields = older.toRecord();
    for (const auto &[field, value] : newer.toRecord()) {
        fields.set(field, mergedSilently(fields[field], value));
    }
    return fields;
}

// Changes a nested field by copying the record at each level, setting the field in the copy and
// storing the copy back. For showingCamera and xr, the camera record is taken out, given its xr
// and put back. The path needs at least one name.
void setAt(Value::Record &record, const QStringList &path, const Value &value)
{
    if (path.size() == 1) {
        record.set(path.front(), value);
        return;
    }
    Value::Record nested = record[path.front()].toRecord();
    setAt(nested, path.sliced(1), value);
    record.set(path.front(), nested);
}

} // namespace

User::User(UsersManagerComponent &manager, QString userID, const Value::Record &slot)
    : m_manager(manager)
    , m_userID(std::move(userID))
    , m_role(slot["role"].numberOr(0))
    , m_isMe(manager.isOwnID(m_userID))
    , m_name(massageName(manager.oslObj(),
                         slot["name"].toText() + (slot["pptVideo"].toBool() ? u"(slides)"_s : QString()),
                         m_role))
{
    for (const auto &[field, value] : slot) {
        const auto isThisField = [&field = field](const char *name) {
            return field == QLatin1StringView(name);
        };
        // Permissions are taken at once only for roles above 1; for others they arrive with the
        // first copy and are reported.
        if (std::ranges::any_of(IDENTITY_FIELDS, isThisField) || (m_role > 1 && isThisField("permissions"))) {
            m_profile.set(field, value);
        }
    }
    if (manager.oslObj().roomProperties().hasGroupLeaders) {
        // A negative ID is raised to 0, which means no leader; such a user's own name then stands
        // as the leader's name.
        m_groupLeaderID = std::max(slot["groupLeaderID"].numberOr(0), 0.0);
        m_groupLeaderName = m_groupLeaderID > 0 ? slot["groupLeaderName"].toText() : m_name;
    }
    // Comes last, because the rank is read from the profile and the leader's ID set above.
    setOrder();
}

User::~User() = default;

QString User::massageName(const AppContext &oslObj, const QString &name, double role)
{
    // Names are shortened only for roles below 2, and a moderator sees them in full.
    const bool isShortened =
        role < 2 && !oslObj.room().iAmModerator && oslObj.roomProperties().showOnlyFirstName;
    return isShortened ? Tools::throughFirstInitial(name) + u'.' : name;
}

void User::copy(const Value::Record &slot)
{
    // The row hears of the whole merge once: a slot may hold any number of fields, and the row reads only a
    // few of them.
    m_isMerging = true;
    m_hasMergedChanges = false;
    // If the slot agrees with all that the profile holds, it can replace the profile outright.
    // {role:1} against {role:1, speaking:true} goes this way and reports "speaking"; against
    // {role:2} it is merged.
    if (isHeldBy(slot)) {
        takeWhole(slot);
    } else {
        merge({}, slot);
        // Most profiles equal their slot, and sharing its storage halves the memory that a user takes.
        if (m_profile == slot) {
            // A merge never removes fields, so a profile with a field that the slot lacks differs
            // from it and keeps its own storage.
            m_profile = slot;
        }
    }
    m_isMerging = false;
    if (m_hasMergedChanges) {
        emit changed();
    }
}

bool User::isHeldBy(const Value::Record &slot) const
{
    // An empty profile is held by any slot, so every field of that slot is then reported as new.
    for (const auto &[field, value] : m_profile) {
        if (slot[field] != value) {
            return false;
        }
    }
    return true;
}

void User::takeWhole(const Value::Record &slot)
{
    // Only the fields that the profile lacked are new: all others are equal.
    const Value::Record before = std::exchange(m_profile, slot);
    // The profile is already complete here, so a reaction to one field can read the others. The
    // loop goes over the slot because such a reaction may write to m_profile.
    for (const auto &[field, value] : slot) {
        if (!before.contains(field)) {
            report(field, value);
        }
    }
}

void User::setProfileField(const QString &field, const Value &value)
{
    write({field}, value);
}

// Goes down into records so that single fields are reported. With xr 0.2 and yr 0.1 in the camera
// record, a slot with xr 0.5 writes and reports "xr" and leaves yr alone. If the profile had no
// such record, it is written whole and reported as "showingCamera".
void User::merge(const QStringList &path, const Value::Record &source)
{
    QStringList fieldPath = path + QStringList{QString()};
    for (const auto &[field, value] : source) {
        fieldPath.last() = field;
        const Value current = valueAt(fieldPath);
        if (!isContainer(current) || !isContainer(value)) {
            write(fieldPath, value);
        } else if (current.isList() && value.isList()) {
            write(fieldPath, mergedSilently(current, value), false);
        } else {
            merge(fieldPath, value.toRecord());
        }
    }
}

void User::write(const QStringList &path, const Value &value, bool isReported)
{
    if (valueAt(path) == value) {
        return;
    }
    setAt(m_profile, path, value);
    // A nested field goes by its own name.
    if (isReported) {
        report(path.last(), value);
    }
}

void User::report(const QString &field, const Value &value)
{
    // The manager reacts before the signal goes out, so the row redraws with the reaction's
    // effects in place.
    m_manager.handleUserChanges(field, value, *this);
    if (m_isMerging) {
        m_hasMergedChanges = true;
    } else {
        emit changed();
    }
}

Value User::valueAt(const QStringList &path) const
{
    Value value = m_profile;
    for (const QString &field : path) {
        value = value[field];
    }
    return value;
}

void User::setName(const QString &name)
{
    m_name = name;
    emit changed();
}

bool User::setOrder()
{
    const Order order = rank();
    // True if the rank differs from the one held before.
    return std::exchange(m_order, order) != order;
}

User::Order User::rank() const
{
    // Without a leader, a phone bridge ranks as such whatever its role.
    if (m_groupLeaderID == 0) {
        return m_profile["isBridge"].toBool() ? Order::PhoneBridge : rankFromRole(m_profile);
    }
    const QString leaderID = Value(m_groupLeaderID).toText();
    // A group member takes the leader's rank, not one from the own role. If the leader is not
    // among the users, the leader's profile decides, and without that the rank is Other.
    if (const User *leader = m_manager.getUser(leaderID)) {
        return leader->order();
    }
    const auto leaderProfile = m_manager.getProfile(leaderID);
    return leaderProfile ? rankFromRole(*leaderProfile) : Order::Other;
}

void User::setShowingCamera(const Value &camera)
{
    m_showingCamera = camera;
    emit changed();
}

void User::setActuallySpeaking(bool speaking)
{
    if (std::exchange(m_actuallySpeaking, speaking) != speaking) {
        emit changed();
    }
}

void User::fetchImage()
{
    // One request is enough, and after cutOff no new one may start.
    if (m_imageRequest || m_isCutOff) {
        return;
    }
    const AppContext &oslObj = m_manager.oslObj();
    // A recorded user has the picture of the same user's live id.
    const FormFields query{{u"type"_s, QString::number(Constants::USER_KTIMAGE)},
                           {u"companyID"_s, Value(oslObj.roomProperties().companyID).toText()},
                           {u"userNo"_s, Value(std::abs(m_userID.toDouble())).toText()}};
    // User -42 asks with userNo 42.
    m_imageRequest =
        oslObj.http().get(HttpClient::withQuery(QUrl(oslObj.serviceURL() + "/get_image.php"_L1), query),
                          [this](const auto &bytes) { onImageFetched(bytes); });
}

void User::cutOff()
{
    // The flag bars later fetches; the two handles dropped below belong to callbacks that capture
    // this user.
    m_isCutOff = true;
    m_imageDecoding.reset();
    m_imageRequest.reset();
}

void User::onImageFetched(const std::optional<QByteArray> &bytes)
{
    const auto side =
        static_cast<int>(std::lround(m_manager.oslObj().constants().getDPIBasedValue(PICTURE_SIDE)));
    // A failed fetch goes on as empty bytes, so failure needs no path of its own here.
    m_imageDecoding = m_manager.oslObj().device().pictures().decode(
        {bytes.value_or(QByteArray()), {side, side}, PictureRequest::Fit::Cover},
        [this](const Picture &picture) { onImageDecoded(picture); });
}

void User::onImageDecoded(const Picture &picture)
{
    m_image = picture.image;
    if (m_image.isNull()) {
        // Goes through setProfileField so that the manager also hears that there is no picture to
        // show.
        setProfileField(u"hasPicture"_s, false);
    }
    emit changed();
}
