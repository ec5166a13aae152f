#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>

/// The ports on which the media server is tried, each protocol's usual one first.
struct MediaPorts
{
    quint16 rtmp = 0;
    quint16 rtmpFallback = 0;
    quint16 rtmpt = 0;
    quint16 rtmptFallback = 0;
};

/// The values that differ between one service and another. SettingDefaults.cmake lists them.
class Settings
{
public:
    /// The build's defaults, each replaced by the variable OSTRELIN_<name> where the environment has it.
    explicit Settings(const QProcessEnvironment &environment = {});

    QString domain() const { return value("DOMAIN"); }
    MediaPorts mediaPorts() const;
    QString accessPassword() const { return value("ACCESS_PASSWORD"); }
    QString folderSalt() const { return value("FOLDER_SALT"); }
    QStringList converterServers() const
    {
        return value("CONVERTER_SERVERS").split(u',', Qt::SkipEmptyParts);
    }
    QString supportURL() const { return value("SUPPORT_URL"); }
    QString errorReportPassword() const { return value("ERROR_REPORT_PASSWORD"); }
    QString failureReportPassword() const { return value("FAILURE_REPORT_PASSWORD"); }
    QString website() const { return value("WEBSITE"); }
    QString videoDomain() const { return value("VIDEO_DOMAIN"); }
    QString videoWebHost() const { return QLatin1StringView("www.") + videoDomain(); }
    QString videoShortHost() const { return value("VIDEO_SHORT_HOST"); }
    QString defaultVideoID() const { return value("DEFAULT_VIDEO_ID"); }
    QString device() const { return value("DEVICE"); }
    double dpi() const { return value("DPI").toDouble(); }

    bool inTestMode() const { return value("TEST_MODE").toInt() != 0; }
    QString testDomain() const { return value("TEST_DOMAIN"); }
    QString testLink() const { return value("TEST_LINK"); }
    QString testEmail() const { return value("TEST_EMAIL"); }
    QString testFirstName() const { return value("TEST_FIRST_NAME"); }
    QString testLastName() const { return value("TEST_LAST_NAME"); }

private:
    QString value(const char *name) const;

    QHash<QByteArray, QString> m_values;
};
