#pragma once

#include "platform/amf/Value.h"

/// What the server says of the room when it sets the client up, with the flags that follow from it.
/// A number that the server left out is 0, unless its comment says otherwise.
struct RoomProperties
{
    static RoomProperties fromValue(const Value &sent, bool iAmPresenter);

    /// A bit for each tool of the stage; 0 is a room without a stage.
    int imageTabs = 0;
    bool hasLiveImage = false;
    bool hasSlideShow = false;
    bool hasWhiteBoard = false;
    bool hasCobrowser = false;
    bool hasMoviePlayer = false;
    bool hasLiveVideo = false;
    bool hasNotes = false;
    bool hasSurvey = false;
    /// Above 0 the stage has a right area besides the left one.
    double imageTabPositions = 0;
    QString eCurtainText;

    bool notifyOnAnnouncement = false;
    bool notifyOnSurvey = false;
    bool notifyOnChat = false;
    bool silentPM = false;
    bool notifyOnOperatorChat = false;
    bool notifyOnEntrances = false;
    bool notifyOnProjection = false;

    bool hasCustomChat = false;
    bool hasTwitterTab = false;
    /// Every author's name in the chat is shortened.
    bool chatOnSide = false;
    /// Attendees' names are shortened.
    bool showOnlyFirstName = false;
    /// 2 lets attendees see everybody; 1 only presenters.
    int usersListPreference = 0;
    bool hasGroupLeaders = false;
    bool hasChannels = false;
    bool dontMuteOrvexForOps = false;
    QString welcomeMsg;
    /// False only where the server says so with a 0.
    bool noSelectText = true;

    /// In minutes.
    double closeRoomAfter = 0;
    QString endMarketingURL;
    QString website;
    bool sharedFolderTab = false;
    QString sharedFolderIP;
    QString HTTPServerIP;
    /// By logo kind, the version that is added to the logo's address.
    Value imageVersion;
    double companyID = 0;

    // Buffers, in seconds.
    double listenerBuffer = 0;
    double listenerMaxBufferLength = 0;
    double recastStreamInitialBuffer = 1;
    double recastStreamMaxBuffer = 180;
    bool liveCast = false;
};
