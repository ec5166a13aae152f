/*
 * Compares the application's current chat permission with the one last seen and, on a difference,
 * stores it for the room and raises a notice.
 */
#include "ui/components/NavigatorManagerComponent.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

NavigatorManagerComponent::NavigatorManagerComponent(AppContext &oslObj, const QString &skin)
    : SkinnedComponent(skin)
    , m_oslObj(oslObj)
{
}

bool NavigatorManagerComponent::hasCanTypeChanged()
{
    if (m_oslObj.canTypeChat() == m_canType) {
        return false;
    }
    // The two values differ here, so flipping adopts the new one. The preference holds the
    // opposite sense, true for disabled.
    m_canType = !m_canType;
    m_oslObj.myPreferences().disableChat[Value(m_oslObj.room().roomID).toText()] = !m_canType;
    m_oslObj.savePreferences();
    addNotice(u"An organizer has %1 your chat entry."_s.arg(m_canType ? u"reenabled"_s : u"disabled"_s),
              Constants::ROOM_NOTICE, u"AttendeeChatDisabled"_s);
    return true;
}
