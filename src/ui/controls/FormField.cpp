/*
 * Keeps a field's text and error message, and signals each only when it really changes.
 */
#include "ui/controls/FormField.h"

void FormField::setText(const QString &text)
{
    if (std::exchange(m_text, text) != text) {
        setErrorString({});
        emit textChanged();
    }
}

bool FormField::validate()
{
    // With minLength 3, "ab" gets tooShortError and an empty text requiredFieldError; a pass
    // clears the message.
    const bool passes = m_text.size() >= m_validator.minLength;
    const QString &message = m_text.isEmpty() ? m_validator.requiredFieldError : m_validator.tooShortError;
    setErrorString(passes ? QString() : message);
    return passes;
}

void FormField::setErrorString(const QString &message)
{
    if (std::exchange(m_errorString, message) != message) {
        emit errorStringChanged();
    }
}
