#include "common/PreferencesManager.h"

#include "platform/device/LocalStore.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr auto STORE_KEY = "preferences"_L1;
constexpr auto TYPE_FIELD = "type"_L1;
constexpr auto TYPE_NAME = "com.tarvosa.classes.Preferences"_L1;
constexpr int LARGEST_CHAT_FONT = 2;

using Flags = QMap<QString, bool>;

void forEachField(Preferences &preferences, const auto &visit)
{
    visit("email"_L1, preferences.email);
    visit("FirstName"_L1, preferences.FirstName);
    visit("LastName"_L1, preferences.LastName);
    visit("phone"_L1, preferences.phone);
    visit("loginUrl"_L1, preferences.loginUrl);
    visit("showOnlyOperatorMessages"_L1, preferences.showOnlyOperatorMessages);
    visit("audioNotifications"_L1, preferences.audioNotifications);
    visit("chatFontSize"_L1, preferences.chatFontSize);
    visit("noMusicWithCurtain"_L1, preferences.noMusicWithCurtain);
    visit("notifyOnMyChat"_L1, preferences.notifyOnMyChat);
    visit("channel"_L1, preferences.channel);
    visit("playSoundOnProjection"_L1, preferences.playSoundOnProjection);
    visit("hdVideoQuality"_L1, preferences.hdVideoQuality);
    visit("disableChat"_L1, preferences.disableChat);
    visit("dontShow"_L1, preferences.dontShow);
}

// A field that is absent or of another type keeps its default.

void readField(const QJsonValue &stored, QString &field)
{
    field = stored.toString(field);
}

void readField(const QJsonValue &stored, bool &field)
{
    field = stored.toBool(field);
}

void readField(const QJsonValue &stored, int &field)
{
    field = stored.toInt(field);
}

void readField(const QJsonValue &stored, Flags &field)
{
    const QJsonObject flags = stored.toObject();
    for (const QString &key : flags.keys()) {
        field.insert(key, flags.value(key).toBool());
    }
}

QJsonValue storedForm(const auto &field)
{
    return field;
}

QJsonValue storedForm(const Flags &field)
{
    QJsonObject flags;
    for (const auto &[key, isSet] : field.asKeyValueRange()) {
        flags.insert(key, isSet);
    }
    return flags;
}

} // namespace

PreferencesManager::PreferencesManager(LocalStore &store)
    : m_store(store)
{
    loadPreferences();
}

void PreferencesManager::loadPreferences()
{
    const QJsonObject stored = QJsonDocument::fromJson(m_store.read(STORE_KEY)).object();
    if (stored.value(TYPE_FIELD) != TYPE_NAME) {
        return;
    }
    forEachField(m_preferences,
                 [&](QLatin1StringView name, auto &field) { readField(stored.value(name), field); });
    m_preferences.chatFontSize = std::clamp(m_preferences.chatFontSize, 0, LARGEST_CHAT_FONT);
}

void PreferencesManager::savePreferences()
{
    QJsonObject stored{{TYPE_FIELD, TYPE_NAME}};
    forEachField(m_preferences,
                 [&](QLatin1StringView name, const auto &field) { stored.insert(name, storedForm(field)); });
    m_store.write(STORE_KEY, QJsonDocument(stored).toJson());
    emit changed();
}
