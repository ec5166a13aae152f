/*
 * Kills the program with this object, or when the thread that started it ends.
 */
#include "support/ChildProcess.h"

#include <sys/prctl.h>

#include <csignal>

ChildProcess::ChildProcess()
{
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

ChildProcess::~ChildProcess()
{
    disconnect();
    kill();
    waitForFinished();
}
