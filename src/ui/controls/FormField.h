#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The text of one field of a form, with its validator and the message that marks it. A `FormTextField` shows
/// it.
class FormField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A field belongs to its view.")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)

public:
    struct Validator
    {
        /// With 0 anything passes, also an empty field.
        int minLength = 0;
        QString requiredFieldError = QString();
        QString tooShortError = QString();
    };

    using QObject::QObject;

    QString text() const { return m_text; }
    /// A new text takes the mark off the field.
    void setText(const QString &text);

    void setValidator(const Validator &validator) { m_validator = validator; }
    /// Says whether the text passes, and marks the field with the validator's message if not.
    bool validate();

    QString errorString() const { return m_errorString; }
    void setErrorString(const QString &message);

signals:
    void textChanged();
    void errorStringChanged();

private:
    QString m_text;
    QString m_errorString;
    Validator m_validator;
};
