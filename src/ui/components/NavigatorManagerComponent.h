#pragma once

#include "platform/amf/Value.h"
#include "ui/components/SkinnedComponent.h"

class AppContext;

/// The base of the two managers that own a room's tabs, the chat's and the stage's. Through its hooks the
/// application drives either one without knowing which it is.
class NavigatorManagerComponent : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")

public:
    NavigatorManagerComponent(AppContext &oslObj, const QString &skin);

    AppContext &oslObj() const { return m_oslObj; }
    /// As `hasCanTypeChanged` saw it last.
    bool canType() const { return m_canType; }

    /// Says whether the attendee's right to type in the chat has changed, and announces and stores a change.
    bool hasCanTypeChanged();

    virtual bool addMessage(const Value & /*message*/) { return true; }
    virtual void removeMessages(const Value & /*messageIds*/, int /*chatType*/) {}
    /// No record stands for no announcement.
    virtual void displayAnnouncement(const Value & /*announcement*/) {}
    virtual void handleMyPermissionsChanged() {}
    virtual void addNotice(const QString & /*text*/, int /*type*/, const QString & /*id*/) {}
    virtual void setTextEntryState() {}
    virtual void handlePrivatized(bool /*privatized*/, bool /*moderator*/) {}
    virtual void addInitialTabs() {}
    virtual void roomEndingCleanup() {}

private:
    AppContext &m_oslObj;
    bool m_canType = true;
};
