/*
 * Gives QML the results of the markup filter as two read-only properties, each worked out anew at
 * every read because no result is kept. The input properties are written straight to the members
 * and share one change signal, which is passed on as a change of the output only once the
 * component is complete. Until then both results are empty strings.
 */
#pragma once

#include "ui/text/Markup.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

/// The markup filter as `HTMLTextComponent` binds it. The properties are those of `markup::Options`.
class MarkupFilter : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString source MEMBER m_source NOTIFY inputChanged)
    Q_PROPERTY(bool smileys MEMBER m_smileys NOTIFY inputChanged)
    Q_PROPERTY(bool preserveWhitespace MEMBER m_preserveWhitespace NOTIFY inputChanged)
    Q_PROPERTY(bool packagedImages MEMBER m_packagedImages NOTIFY inputChanged)
    Q_PROPERTY(int imageHeight MEMBER m_imageHeight NOTIFY inputChanged)
    Q_PROPERTY(double fontScale MEMBER m_fontScale NOTIFY inputChanged)
    Q_PROPERTY(QColor linkColor MEMBER m_linkColor NOTIFY inputChanged)
    Q_PROPERTY(QColor background MEMBER m_background NOTIFY inputChanged)
    Q_PROPERTY(QString richText READ richText NOTIFY outputChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY outputChanged)

public:
    using QObject::QObject;

    QString richText() const { return m_complete ? markup::toRichText(m_source, options()) : QString(); }
    QString plainText() const { return m_complete ? markup::toPlainText(m_source) : QString(); }

    void classBegin() override {}

    /// The text is filtered once all options are set, and not once for each.
    void componentComplete() override
    {
        // Set before the signal goes out, because a binding that reads again on it would otherwise
        // still get an empty string.
        m_complete = true;
        connect(this, &MarkupFilter::inputChanged, this, &MarkupFilter::outputChanged);
        emit outputChanged();
    }

signals:
    void inputChanged();
    void outputChanged();

private:
    markup::Options options() const
    {
        // The values are matched by position, so their order must follow the fields of
        // `markup::Options`; two swapped bools would still compile.
        return {m_smileys,   m_preserveWhitespace, m_packagedImages, m_imageHeight,
                m_fontScale, m_linkColor,          m_background};
    }

    QString m_source;
    bool m_smileys = false;
    bool m_preserveWhitespace = false;
    bool m_packagedImages = false;
    // Passed on even when QML never sets it, so the 16 of `markup::Options` does not apply here.
    int m_imageHeight = 0;
    double m_fontScale = 1;
    QColor m_linkColor;
    QColor m_background;
    bool m_complete = false;
};
