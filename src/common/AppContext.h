#pragma once

#include "common/Constants.h"
#include "common/InvocationArguments.h"
#include "common/LanguageData.h"
#include "common/Log.h"
#include "common/PreferencesManager.h"
#include "common/RoomProperties.h"
#include "common/Settings.h"
#include "platform/device/Device.h"

#include <memory>

class AudioMixer;
class RtmpConnection;
class SoundOutput;

/// What the client knows of the room that it is entering or is in. Each link begins it afresh.
struct RoomFacts
{
    /// The link's room, until the login reply names one.
    double roomID = 0;
    Value::Record loginInfo;
    bool iAmPresenter = false;
    bool iAmModerator = false;
    /// When both room objects had synchronised, on the clock.
    std::optional<std::chrono::milliseconds> startTime;
    /// A screen share was already running when the client joined.
    bool projectionPreviouslyStarted = false;

    int playMode = Constants::PLAY_LIVE;
    /// The recording that is being replayed; empty in a live room.
    QString recordID;
    /// Where on the recording's clock the client joined, in milliseconds.
    double initialRecastPosition = 0;
};

/// The client as its components see it, through their back-reference oslObj. What only a higher floor can
/// do is a pure virtual, which the application object fills in.
class AppContext : public QObject
{
    Q_OBJECT

public:
    AppContext(Device &device, Settings settings);
    ~AppContext() override;

    // The device
    Device &device() const { return m_device; }
    Clock &clock() const { return m_device.clock(); }
    HttpClient &http() const { return m_device.http(); }
    /// What every stream and sound plays through.
    AudioMixer &mixer() const { return *m_mixer; }
    const Settings &settings() const { return m_settings; }
    const Constants &constants() const { return m_constants; }
    bool isIOS() const { return m_isIOS; }
    QString deviceType() const;
    /// Whether movies on iOS go to the hardware video surface.
    bool stageVideoAvail() const { return m_stageVideoAvail; }
    void setStageVideoAvail(bool available) { m_stageVideoAvail = available; }

    // Preferences, language and log
    PreferencesManager &preferencesManager() { return m_preferencesManager; }
    Preferences &myPreferences() { return m_preferencesManager.myPreferences(); }
    void savePreferences() { m_preferencesManager.savePreferences(); }
    QString getLocalization(const QString &section, const QString &key) const;
    void setLanguageData(LanguageData data) { m_languageData = std::move(data); }
    const Log &log() const { return m_log; }
    void addLog(const QString &text) { m_log.add(text); }

    // The service
    /// The scheme of the service's addresses, with its colon.
    static QString protocol();
    /// The service's web host, without a scheme.
    QString baseURL() const;
    QString serviceURL() const;
    const InvocationArguments &invocation() const { return m_invocation; }
    /// Takes the arguments of a new link and forgets the earlier room.
    void setInvocation(const InvocationArguments &arguments);

    // The room
    /// The one media-server connection. It outlives every room.
    RtmpConnection &nc() const { return *m_nc; }
    RoomFacts &room() { return m_room; }
    const RoomFacts &room() const { return m_room; }
    const RoomProperties &roomProperties() const { return m_roomProperties; }
    void setRoomProperties(RoomProperties properties);
    const Value::Record &myProfile() const { return m_myProfile; }
    void setMyProfile(Value::Record profile) { m_myProfile = std::move(profile); }
    bool canTypeChat() const { return canTypeChat(m_myProfile); }
    static bool canTypeChat(const Value::Record &profile);

    /// The key's current value; undefined before the room is joined and after its end.
    virtual Value roomState(QAnyStringView key) const = 0;
    void setRoomStateProperty(const QString &key, const Value &value);
    /// From the end of the room until the end view shows.
    virtual bool isRoomEnding() const = 0;
    /// A component reports that it has been created on screen.
    virtual void handleComponentReady(const QString &id) = 0;

    // Sounds and notices
    /// Plays a packaged sound, if the attendee wants to hear notifications.
    virtual void playSound(const QString &id, bool loop = false) = 0;
    virtual void stopLoop() = 0;
    /// Shows a page in the panel over the room; an empty address closes the panel.
    virtual void showHTMLIFrame(const QString &address, const QString &location = QStringLiteral("c"),
                                double wRatio = -1, double hRatio = -1) = 0;
    virtual void removeNotice(const QString &name) = 0;

    void exitApp(int status = EXIT_SUCCESS);

signals:
    void roomPropertiesChanged();
    /// The room has closed the media connection for good. What plays on it ends with it, what it had
    /// buffered included, where after a loss it would play on.
    void connectionEnded();

private:
    Device &m_device;
    const Settings m_settings;
    const Constants m_constants;
    const bool m_isIOS;
    bool m_stageVideoAvail;
    PreferencesManager m_preferencesManager;
    LanguageData m_languageData;
    Log m_log;
    QString m_domainName;
    InvocationArguments m_invocation;
    const std::unique_ptr<AudioMixer> m_mixer;
    const std::unique_ptr<SoundOutput> m_soundOutput;
    const std::unique_ptr<RtmpConnection> m_nc;
    RoomFacts m_room;
    RoomProperties m_roomProperties;
    Value::Record m_myProfile;
};
