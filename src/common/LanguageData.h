#pragma once

#include <QHash>
#include <QString>

#include <optional>

/// The texts of the service's language file, by section and key.
class LanguageData
{
public:
    /// Gives nothing when the file is not XML.
    static std::optional<LanguageData> parse(const QByteArray &xml);

    /// Empty when the file lacks the section or the key.
    QString text(const QString &section, const QString &key) const { return m_texts.value({section, key}); }

private:
    QHash<std::pair<QString, QString>, QString> m_texts;
};
