#include "common/LanguageData.h"

#include <QXmlStreamReader>

std::optional<LanguageData> LanguageData::parse(const QByteArray &xml)
{
    LanguageData data;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        const QString section = reader.name().toString();
        while (reader.readNextStartElement()) {
            const QString key = reader.name().toString();
            data.m_texts.insert({section, key},
                                reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        }
    }
    return reader.hasError() ? std::nullopt : std::optional(data);
}
