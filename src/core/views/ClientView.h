#pragma once

#include "ui/navigation/View.h"

class AppContext;
class FormField;

/// What the client's views have in common. A view never decides what comes after it: it raises a signal,
/// and the application object does the rest.
class ClientView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")

public:
    /// `skin` is relative to this floor.
    ClientView(AppContext &oslObj, const QString &skin);

    /// Shows the service's web site in the web-page panel.
    Q_INVOKABLE void openTarvosa();
    Q_INVOKABLE void exitApp();

protected:
    AppContext &oslObj() const { return m_oslObj; }
    /// A text of the language file's section "messages".
    QString message(const QString &key) const;
    /// Has every field mark itself if it is not valid, and sounds a failure if any is not.
    bool validate(std::initializer_list<FormField *> fields);

private:
    AppContext &m_oslObj;
};
