#pragma once

#include <QString>

/// Keeps the screen from dimming and locking for as long as it lives, where the desktop offers that.
class KeepAwake
{
public:
    KeepAwake();
    ~KeepAwake();
    Q_DISABLE_COPY_MOVE(KeepAwake)

private:
    QString m_connectionName;
};
