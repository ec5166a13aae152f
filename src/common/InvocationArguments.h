#pragma once

#include "platform/amf/Value.h"

#include <QRgb>

#include <optional>

/// What a link, or the login-information page in its place, says of the room and the attendee.
struct InvocationArguments
{
    /// Reads the positional fields between a link's first and second colon; nothing when it has no colon.
    static std::optional<InvocationArguments> fromLink(const QString &link);
    /// Reads the reply of a login-information page; nothing when it names no company or no room.
    static std::optional<InvocationArguments> fromLoginInformation(const Value &reply);

    bool isPersonalReplay() const;
    /// There is enough to log in with.
    bool argsPassed() const { return isPersonalReplay() || (companyID != 0 && roomID != 0); }
    /// The login needs no form.
    bool isSSO() const { return isPersonalReplay() || !_t.isEmpty(); }

    double companyID = 0;
    double roomID = 0;
    QString eventID;
    QString versionFromLoginPage;
    // The single sign-on: token, version, user number and time stamp.
    QString _t;
    QString _v;
    QString _userNo;
    QString _ts;
    double roleFromLoginPage = 0;
    QString companyUsername;
    QString firstName;
    QString lastName;
    QString emailFromLoginPage;
    QString phone;
    QString companyCustomData;
    /// Empty when no record is named.
    QString recordIDPassedByBrowser;
    double whiteLabel = -1;
    /// Empty when the service's domain stays as it is.
    QString domainName;
    bool askPhone = true;
    bool askPassword = true;
    double recastViewerNo = 0;
    // The theme's first, second and third colour.
    QRgb color1 = 0;
    QRgb color4 = 0;
    QRgb color3 = 0;
};
