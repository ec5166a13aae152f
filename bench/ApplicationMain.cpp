// The main() of a benchmark that needs the application object, as the client's own code does.

#include "platform/device/Application.h"
#include "support/TestProcess.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    prepareTestProcess();
    const Application application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
