#pragma once

#include <QProcess>

/// A program that runs beside a test. It is ended with this object, and also when the test crashes.
class ChildProcess : public QProcess
{
public:
    ChildProcess();
    ~ChildProcess() override;
};
