/*
 * Starts a program with folders of its own, times it from just before its start to a moment that
 * the caller records, and reads its memory and processor time from /proc. launch() comes before
 * timeTo(), which counts from the time that launch() noted. A failed start or a wait in vain
 * throws.
 */
#include "LaunchedProgram.h"

#include "support/Wait.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Gives zeros when the file cannot be opened, as for a process that has ended.
ProcessUse useOf(qint64 pid)
{
    QFile file(u"/proc/%1/stat"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The name, in parentheses, may hold spaces. The fields after it begin with the third, the state.
    const QByteArray line = file.readAll();
    // For "7 (a b) S 1" the cut skips the parenthesis and the space, so S comes first and field 14
    // is at index 11.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const auto field = [&fields](int number) { return fields.value(number - 3).toDouble(); };
    const auto ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const auto pageBytes = static_cast<double>(sysconf(_SC_PAGESIZE));
    return {.residentMegabytes = field(24) * pageBytes / 1e6,
            .processorTime = Seconds((field(14) + field(15)) / ticks)};
}

ProcessUse useOfTree(qint64 pid)
{
    ProcessUse use = useOf(pid);
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    // The kernel lists children under the thread that started them, so each thread's list is read.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + u"/children"_s));
        if (children.open(QIODevice::ReadOnly)) {
            for (const QByteArray &child : children.readAll().split(' ')) {
                // An empty list still splits into one empty piece, which would read as process 0.
                if (!child.trimmed().isEmpty()) {
                    use += useOfTree(child.trimmed().toLongLong());
                }
            }
        }
    }
    return use;
}

void require(bool holds, const char *complaint)
{
    if (!holds) {
        throw std::runtime_error(complaint);
    }
}

QString LaunchedProgram::builtBeside(const QString &name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

void LaunchedProgram::launch(const QString &program, const QStringList &arguments,
                             const QProcessEnvironment &settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(settings);
    // Set after the caller's settings, so that these folders win.
    for (const QString &folder :
         {u"XDG_CACHE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_RUNTIME_DIR"_s}) {
        environment.insert(folder, m_home.path());
    }
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_launch = SteadyClock::now();
    m_process.start(program, arguments);
    require(m_process.waitForStarted(), "A launched program did not start.");
}

Seconds LaunchedProgram::timeTo(const std::optional<SteadyClock::time_point> &moment,
                                const char *complaint) const
{
    // The moment is held by reference, so that it can be filled in during the wait.
    require(waitUntil([&moment] { return moment.has_value(); }), complaint);
    return *moment - m_launch;
}
