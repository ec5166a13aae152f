#include "common/Settings.h"

using namespace Qt::StringLiterals;

namespace {

constexpr std::pair<const char *, const char *> SETTING_DEFAULTS[] = {
#include "SettingDefaults.inc"
};

} // namespace

Settings::Settings(const QProcessEnvironment &environment)
{
    for (const auto &[name, fallback] : SETTING_DEFAULTS) {
        m_values.insert(
            name, environment.value(u"OSTRELIN_"_s + QLatin1StringView(name), QString::fromUtf8(fallback)));
    }
}

MediaPorts Settings::mediaPorts() const
{
    const QStringList ports = value("MEDIA_PORTS").split(u',');
    const auto port = [&](int index) { return ports.value(index).toUShort(); };
    return {port(0), port(1), port(2), port(3)};
}

QString Settings::value(const char *name) const
{
    Q_ASSERT(m_values.contains(name));
    return m_values.value(name);
}
