#pragma once

#include <QObject>

class Clock;

/// The diagnostic log of the run. It stays in memory, and only the about view shows it.
class Log : public QObject
{
    Q_OBJECT

public:
    explicit Log(const Clock &clock);

    void add(const QString &text);
    const QString &text() const { return m_text; }

signals:
    void changed();

private:
    const Clock &m_clock;
    QString m_text;
};
