#include "common/RoomProperties.h"

#include "common/Tools.h"

namespace {

void readStage(const Value &sent, RoomProperties &room)
{
    room.imageTabs = sent["imageTabs"].toInt32();
    int bit = 0;
    for (bool *flag : {&room.hasLiveImage, &room.hasSlideShow, &room.hasWhiteBoard, &room.hasCobrowser,
                       &room.hasMoviePlayer, &room.hasLiveVideo, &room.hasNotes, &room.hasSurvey}) {
        *flag = Tools::readBit(room.imageTabs, bit++);
    }
    room.imageTabPositions = sent["imageTabPositions"].numberOr(0);
    room.eCurtainText = sent["eCurtainText"].toText();
}

void readNotifications(const Value &sent, RoomProperties &room)
{
    int bit = 0;
    for (bool *flag : {&room.notifyOnAnnouncement, &room.notifyOnSurvey, &room.notifyOnChat, &room.silentPM,
                       &room.notifyOnOperatorChat, &room.notifyOnEntrances}) {
        *flag = Tools::readBit(sent["audioNotificationPreference"], bit++);
    }
    room.notifyOnProjection = sent["notifyOnProjection"].toNumber() == 1;
}

void readPeople(const Value &sent, bool iAmPresenter, RoomProperties &room)
{
    const bool isClosedToMe = !iAmPresenter && sent["customChatForModsOnly"].toNumber() > 0;
    room.hasCustomChat = !isClosedToMe && !sent["customChatName"].toText().isEmpty();
    room.hasTwitterTab = sent["twitterTab"].toNumber() == 1;
    room.chatOnSide = sent["chatOnSide"].toNumber() == 1;
    room.showOnlyFirstName = sent["showOnlyFirstName"].toNumber() == 1;
    room.usersListPreference = sent["usersListPreference"].toInt32();
    room.hasGroupLeaders = sent["hasGroupLeaders"].toNumber() > 0;
    room.hasChannels = sent["channels"].toNumber() > 0;
    room.dontMuteOrvexForOps = sent["dontMuteOrvexForOps"].toNumber() == 1;
    room.welcomeMsg = sent["welcomeMsg"].toText();
    room.noSelectText = !sent["noSelectText"].looselyEquals(0);
}

} // namespace

RoomProperties RoomProperties::fromValue(const Value &sent, bool iAmPresenter)
{
    RoomProperties room;
    readStage(sent, room);
    readNotifications(sent, room);
    readPeople(sent, iAmPresenter, room);

    room.closeRoomAfter = sent["closeRoomAfter"].numberOr(0);
    room.endMarketingURL = sent["endMarketingURL"].toText();
    room.website = sent["website"].toText();
    room.sharedFolderTab = sent["sharedFolderTab"].toNumber() == 1;
    room.sharedFolderIP = sent["sharedFolderIP"].toText();
    room.HTTPServerIP = sent["HTTPServerIP"].toText();
    room.imageVersion = sent["imageVersion"];
    room.companyID = sent["companyID"].numberOr(0);

    room.listenerBuffer = sent["listenerBuffer"].numberOr(0);
    room.listenerMaxBufferLength = sent["listenerMaxBufferLength"].numberOr(0);
    room.liveCast = sent["liveCast"].toNumber() > 0;
    return room;
}
