/*
 * Turns an accepted login reply into the room facts and the attendee's own profile. adoptLogin
 * caps the role, writes the facts and stores the reply in the room; profileOf then reads
 * everything back from there. The facts must therefore be complete before the profile is built.
 */
#include "core/login/OwnProfile.h"

#include "common/AppContext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace service {

namespace {

constexpr double ATTENDEE_ROLE = 1;
constexpr double PRESENTER_ROLE = 2;
constexpr double MODERATOR_ROLE = 3;
constexpr int PRESENTER_PERMISSIONS = 7;

QString loginType(const Value::Record &loginInfo)
{
    // A company user name wins over an event ID. With neither, the type is a null string.
    if (QString companyUsername = loginInfo["companyUsername"].toText(); !companyUsername.isEmpty()) {
        return companyUsername;
    }
    return loginInfo["eventID"].toText().isEmpty() ? QString() : u"evt"_s;
}

Value::Record profileOf(const AppContext &oslObj)
{
    const Value::Record &loginInfo = oslObj.room().loginInfo;
    // toNumber gives NaN for what it can't read as a number, and the profile then keeps the value
    // as it came. Otherwise it holds the number itself.
    const Value userNo = loginInfo["userNo"];
    Value::Record profile{{"name", loginInfo["firstName"].toText() + u' ' + loginInfo["lastName"].toText()},
                          {"role", loginInfo["userRole"]},
                          {"userID", std::isnan(userNo.toNumber()) ? userNo : Value(userNo.toNumber())},
                          {"email", loginInfo["email"]},
                          {"firstName", loginInfo["firstName"]},
                          {"lastName", loginInfo["lastName"]},
                          {"phoneNumber", loginInfo["phone"]},
                          {"lon", loginInfo["geolon"]},
                          {"lat", loginInfo["geolat"]},
                          {"loc", loginInfo["geoloc"]},
                          {"zoneID", loginInfo["zoneID"]},
                          {"loginType", loginType(loginInfo)},
                          {"mobile", true},
                          {"customData", oslObj.invocation().companyCustomData}};
    // The viewer number goes into the profile just for a login that names a recording, with 0 when
    // the reply has no number for it.
    if (!loginInfo["recordID"].toText().isEmpty()) {
        profile.set("recastViewerNo", loginInfo["recastViewerNo"].numberOr(0));
    }
    if (loginInfo["hasPicture"].toNumber() == 1) {
        profile.set("hasPicture", true);
    }
    // Follows the flag that adoptLogin has just set, not the role in the record.
    profile.set("permissions", oslObj.room().iAmPresenter ? PRESENTER_PERMISSIONS : 0);
    return profile;
}

} // namespace

void adoptLogin(AppContext &oslObj, Value::Record loginInfo)
{
    // This client takes part only as an attendee, whatever role the service grants.
    const double role = std::min(loginInfo["userRole"].numberOr(0), ATTENDEE_ROLE);
    // Written back into the record, because profileOf takes the role from there. A granted 3
    // becomes min(3, 1) = 1, so the presenter and moderator tests below fail and the permissions
    // come out as 0.
    loginInfo.set("userRole", role);

    RoomFacts &room = oslObj.room();
    // A reply without a numeric room ID leaves the present one in place.
    room.roomID = loginInfo["roomID"].numberOr(room.roomID);
    room.iAmPresenter = role >= PRESENTER_ROLE;
    room.iAmModerator = role >= MODERATOR_ROLE;
    // The move empties the local record, so whatever reads loginInfo has to stand above this line.
    room.loginInfo = std::move(loginInfo);
    oslObj.setMyProfile(profileOf(oslObj));
}

} // namespace service
