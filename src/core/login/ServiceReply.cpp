#include "core/login/ServiceReply.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace service {

Value::Record readReply(const QByteArray &xml)
{
    // Scripted pages often begin with a stray line break, which XML forbids before its declaration.
    QXmlStreamReader reader(xml.trimmed());
    if (!reader.readNextStartElement() || reader.name() != "root"_L1) {
        return {};
    }
    Value::Record fields;
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        fields.set(attribute.name(), attribute.value().toString());
    }
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        fields.set(name, reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
    }
    return reader.hasError() ? Value::Record() : fields;
}

} // namespace service
