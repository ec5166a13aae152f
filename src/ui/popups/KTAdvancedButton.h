#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// A function button of an alert window.
struct KTAdvancedButton
{
    Q_GADGET
    QML_VALUE_TYPE(advancedButton)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled CONSTANT)

public:
    bool isEnabled() const { return bool(clickHandler); }

    QString label;
    /// Without one the button is disabled.
    std::function<void()> clickHandler = nullptr;
    /// The name of a packaged picture, or empty.
    QString icon = QString();
    bool closeAfterClick = true;
};
