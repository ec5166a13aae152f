#pragma once

#include "platform/device/UncaughtError.h"

#include <QGuiApplication>

/// The process's application object: it receives links from the system and catches what handlers throw.
class Application : public QGuiApplication
{
    Q_OBJECT

public:
    /// Makes the choices that Qt accepts only before the application object exists.
    static void prepare();

    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    /// The system has opened a link of ours while the program runs.
    void invoked(const QStringList &arguments);
    void uncaughtError(const UncaughtError &error);

protected:
    bool event(QEvent *event) override;

private:
    Q_INVOKABLE void openLink(const QUrl &link);
};
