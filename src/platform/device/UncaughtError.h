#pragma once

#include <QString>

/// A failure that no handler dealt with: an exception that escaped one, or an error of a QML binding.
struct UncaughtError
{
    enum class Kind { Exception, QmlError };

    Kind kind = Kind::Exception;
    /// The system's error number, for an exception that carries one.
    int number = 0;
    QString name;
    QString message;
    /// As much as is known of where it happened.
    QString trace;
    /// The object whose handler or binding failed.
    QString target;
};
