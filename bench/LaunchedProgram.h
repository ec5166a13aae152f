#pragma once

#include "support/ChildProcess.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// What the kernel has counted of a process so far.
struct ProcessUse
{
    double residentMegabytes = 0;
    Seconds processorTime{};

    ProcessUse &operator+=(const ProcessUse &other)
    {
        residentMegabytes += other.residentMegabytes;
        processorTime += other.processorTime;
        return *this;
    }
};

ProcessUse useOf(qint64 pid);
/// The process with all that it has started, such as the web engine's renderers. Their shared pages count
/// once in each.
ProcessUse useOfTree(qint64 pid);

/// Throws `complaint` unless it holds.
void require(bool holds, const char *complaint);

/// A program that a benchmark launches on folders of its own, so that each launch starts cold.
class LaunchedProgram
{
public:
    /// The path of a program built beside this one.
    static QString builtBeside(const QString &name);

    void launch(const QString &program, const QStringList &arguments,
                const QProcessEnvironment &settings = {});
    Seconds timeTo(const std::optional<SteadyClock::time_point> &moment, const char *complaint) const;

    qint64 processId() const { return m_process.processId(); }
    ProcessUse use() const { return useOf(m_process.processId()); }
    ProcessUse useWithChildren() const { return useOfTree(m_process.processId()); }

private:
    QTemporaryDir m_home;
    ChildProcess m_process; ///< Ended before its folders go.
    SteadyClock::time_point m_launch;
};
