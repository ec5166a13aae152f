#pragma once

#include "ui/text/Markup.h"

#include <QVarLengthArray>

class QXmlStreamAttributes;

/// The writing half of the markup filter. Nothing is copied through: each tag is one of its own, each
/// attribute is parsed and written anew, and each text is escaped.
class RichTextWriter
{
public:
    explicit RichTextWriter(const markup::Options &options);

    void openElement(QStringView name, const QXmlStreamAttributes &attributes);
    void closeElement();
    void addText(QStringView run);

    QString richText() const;

private:
    /// Returns the tag that closes the element; empty when none is needed.
    QLatin1String writeStartTag(const QString &name, const QXmlStreamAttributes &attributes);
    QLatin1String writeLink(QStringView address);
    QString styleOf(const QXmlStreamAttributes &attributes) const;
    QString withBreaksInLongWords(QStringView text);
    void writeImage(const QString &name);
    void writeEscaped(QStringView text);
    void writeWithSmileys(QStringView text);
    bool isInside(QLatin1String endTag) const { return m_endTags.contains(endTag); }

    markup::Options m_options;
    QString m_text;
    int m_wordLength = 0;
    QVarLengthArray<QLatin1String, 8> m_endTags;
};
