/*
 * Holds the state that the client's components share and builds the long-lived objects behind it:
 * the mixer, its sound output and the connection. Each new link passes through setInvocation,
 * which replaces the room, the profile and the room properties but leaves the connection alone.
 * The service addresses are put together on each call from the current domain, so they follow a
 * link that names its own.
 */
#include "common/AppContext.h"

#include "common/Tools.h"
#include "platform/playback/AudioMixer.h"
#include "platform/playback/SoundOutput.h"
#include "platform/rtmp/RtmpConnection.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

bool describesIOS(const QString &osDescription)
{
    return osDescription.contains(
        QRegularExpression(u"iphone|ipad|ipod"_s, QRegularExpression::CaseInsensitiveOption));
}

} // namespace

// The members depend on their order of declaration: m_stageVideoAvail reads m_isIOS, and the sound
// output holds on to the mixer, so it is made after it and destroyed before it.
AppContext::AppContext(Device &device, Settings settings)
    : m_device(device)
    , m_settings(std::move(settings))
    , m_constants(device.screen())
    , m_isIOS(describesIOS(device.osDescription()))
    , m_stageVideoAvail(m_isIOS)
    , m_preferencesManager(device.store())
    , m_log(device.clock())
    , m_domainName(m_settings.inTestMode() ? m_settings.testDomain() : m_settings.domain())
    , m_mixer(std::make_unique<AudioMixer>())
    , m_soundOutput(std::make_unique<SoundOutput>(*m_mixer))
    , m_nc(std::make_unique<RtmpConnection>(device.clock()))
{
}

AppContext::~AppContext() = default;

QString AppContext::deviceType() const
{
    return m_isIOS ? u"iOS"_s : u"Android"_s;
}

QString AppContext::getLocalization(const QString &section, const QString &key) const
{
    return m_languageData.text(section, key);
}

QString AppContext::protocol()
{
    return u"http:"_s;
}

QString AppContext::baseURL() const
{
    return "www."_L1 + m_domainName;
}

QString AppContext::serviceURL() const
{
    return protocol() + "//"_L1 + baseURL();
}

void AppContext::setInvocation(const InvocationArguments &arguments)
{
    m_invocation = arguments;
    // A link without a domain keeps the one in use.
    if (!arguments.domainName.isEmpty()) {
        m_domainName = arguments.domainName;
    }
    m_room = {};
    m_room.roomID = arguments.roomID;
    m_room.playMode = arguments.isPersonalReplay() ? Constants::PLAY_SINGLE : Constants::PLAY_LIVE;
    m_room.recordID = arguments.recordIDPassedByBrowser;
    m_myProfile.clear();
    // Comes last, so whoever hears roomPropertiesChanged already finds the new room and an empty
    // profile.
    setRoomProperties({});
}

void AppContext::setRoomProperties(RoomProperties properties)
{
    m_roomProperties = std::move(properties);
    emit roomPropertiesChanged();
}

bool AppContext::canTypeChat(const Value::Record &profile)
{
    constexpr int CHAT_BLOCKED_BIT = 3;
    // A role above 1 may type even when the blocking bit is set.
    return !Tools::readBit(profile["permissions"], CHAT_BLOCKED_BIT) || profile["role"].toNumber() > 1;
}

void AppContext::setRoomStateProperty(const QString &key, const Value &value)
{
    m_nc->call(u"setRoomStateProperty"_s, {key, value});
}

void AppContext::exitApp(int status)
{
    m_device.setKeepAwake(false);
    m_device.exit(status);
}
