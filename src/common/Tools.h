#pragma once

#include "platform/amf/Value.h"

#include <chrono>

class AppContext;

/// Small helpers that every floor shares.
namespace Tools {

/// Where navigateTo() opens an address.
enum WindowMode {
    /// With the system, in place of the client.
    KT_WINDOW = 1,
    /// With the system, beside the client.
    NEW_WINDOW = 2,
    /// In the web-page panel.
    IFRAME_WINDOW = 3,
    /// With the system or in the panel, by the kind of file.
    IFRAME_WINDOW_OR_NEW_WINDOW = 4,
};

/// Bit 0 is the least significant of the value taken as a 32-bit integer.
bool readBit(const Value &value, int bit);

/// Trims the text and makes it safe as the content of an XML element.
QString htmlEscape(const QString &text);
QString htmlUnescape(const QString &markup);

/// The address with the attendee's names, e-mail and custom data from the login reply as its query.
QString addUserInfoAsQueryString(const QString &address, const Value::Record &loginInfo);

/// A random wait that spreads the users of a room over time when they all move to another server.
std::chrono::milliseconds getConnectDelay(double numberOfUsers, double factor = 1);

/// The one way in which the client opens an address. The system is handed only web, mail and the
/// service's own application addresses, and a mode outside the four opens nothing.
void navigateTo(AppContext &oslObj, const QString &address, WindowMode mode = IFRAME_WINDOW,
                const QString &location = QStringLiteral("c"), double wRatio = -1, double hRatio = -1);

/// Puts "http://" before an address that begins with no scheme that the client knows.
QString checkURLFormat(const QString &address);

/// "html" for an entry that is a web address, else what follows the name's last dot.
QString getFileExtension(const QString &name, const QString &address);

/// The name of the packaged picture for a file with this extension, which may begin with its dot.
QString getFileTypeIcon(const QString &extension);

/// True for the first ten seconds in the room.
bool rightAfterLogin(const AppContext &oslObj);

/// The author's name as the chat shows it: whole, or cut after the second word's initial.
QString getMessageUserName(const AppContext &oslObj, const QString &name, double role);
/// The name up to its first blank and the character that a person sees after it; of a name without a blank,
/// its first character. A character may take several code units, as an emoji does.
QString throughFirstInitial(const QString &name);

} // namespace Tools
