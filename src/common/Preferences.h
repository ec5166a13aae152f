#pragma once

#include <QMap>
#include <QString>

/// What the attendee typed and chose on this device. It never holds a password or a token.
struct Preferences
{
    QString email;
    QString FirstName;
    QString LastName;
    QString phone;
    QString loginUrl;
    bool showOnlyOperatorMessages = false;
    bool audioNotifications = true;
    /// An index into Constants::fontSizes; always within it.
    int chatFontSize = 1;
    bool noMusicWithCurtain = false;
    bool notifyOnMyChat = false;
    QString channel;
    bool playSoundOnProjection = true;
    /// Asked of users who offer two qualities: 0 automatic, 1 low, 2 high.
    int hdVideoQuality = 2;
    /// By room number: the attendee's chat entry is blocked there.
    QMap<QString, bool> disableChat;
    /// By alert key: the attendee does not want to see that alert again.
    QMap<QString, bool> dontShow;
};
