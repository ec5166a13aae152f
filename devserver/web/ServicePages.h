#pragma once

#include "devserver/web/WebServer.h"

namespace devserver {

/// The pages that take a client from a link into a room, and those that take its reports. Its public
/// members are read at each request.
class ServicePages
{
public:
    static constexpr QLatin1StringView LANGUAGE_FILE{"/pages/kt2/swf/assets/xml/lang/mobile/flex_EN.xml"};
    static constexpr QLatin1StringView ROOM_LOGIN{"/pages/kt2/room_login.php"};
    static constexpr QLatin1StringView RECAST_LOGIN{"/pages/kt2/recast.php"};
    static constexpr QLatin1StringView LOGIN_INFORMATION{"/room"};
    static constexpr QLatin1StringView NOTICE{"/pages/kt2/phplogin/noArgsMobile.php"};
    static constexpr QLatin1StringView ERROR_REPORT{"/support/clientInterfaceLogs.php"};
    static constexpr QLatin1StringView FAILURE_REPORT{"/support/VSFailManager.php"};

    static constexpr int COMPANY_ID = 12;
    static constexpr int ROOM_ID = 345;
    /// Each accepted login gets the next number.
    static constexpr int FIRST_USER_NO = 100;

    explicit ServicePages(WebServer &web);
    Q_DISABLE_COPY_MOVE(ServicePages)

    /// The English language file.
    static QByteArray languageFile();

    /// What a plain or event login must give; while it is empty, any password will do.
    QString password;
    /// What a sign-on must give.
    QString signOnToken = QStringLiteral("token");
    /// Fields that replace or add to those of an accepted login. An undefined one is left out.
    Value::Record loginReply;
    /// The reply of the login-information page.
    Value::Record loginInformation;
    /// The reply to a media-server failure report; "1,HOST" sends the client to that host.
    QByteArray failureReply = "0";

private:
    WebResponse logIn(const WebRequest &request);
    WebResponse logInToRecast(const WebRequest &request);
    WebResponse accept(const Value::Record &particulars);

    int m_nextUserNo = FIRST_USER_NO;
};

} // namespace devserver
