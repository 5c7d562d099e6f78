// Installs the crash-log writer, prints the crash log's path and ends by a fatal signal.
//
//   crashingchild DIRECTORY HOW
//
// HOW: abort, segv (a write through a null pointer), overflow (a stack overflow), fpe (an
// integer division by zero), ill (a trap instruction) or bus (the signal raised).
#include "platform/posix/CrashLogWriter.h"

#include <QDateTime>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

using namespace vocapel;

namespace {

volatile int zero = 0;
// Not a constant: a known dividend lets the compiler replace the division.
volatile int dividend = 7;
volatile int* volatile nowhere = nullptr;

__attribute__((noinline)) int recurse(unsigned long depth)
{
    volatile char frame[512];
    frame[0] = char(depth);
    if (depth == 0)
        return frame[0];
    return recurse(depth - 1) + frame[0];
}

// The faults are the point: a sanitized build must let them reach the crash-log writer's
// handler instead of stopping at its own report of the null write or the division.
__attribute__((no_sanitize("undefined"))) int crash(const char* how)
{
    if (std::strcmp(how, "abort") == 0)
        std::abort();
    if (std::strcmp(how, "segv") == 0)
        *nowhere = 1;
    if (std::strcmp(how, "overflow") == 0)
        return recurse(~0ul);
    if (std::strcmp(how, "fpe") == 0)
        return dividend / zero;
    if (std::strcmp(how, "ill") == 0)
        __builtin_trap();
    if (std::strcmp(how, "bus") == 0)
        std::raise(SIGBUS);
    return 4;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    // No core dump for a crash that is the point of the test.
    prctl(PR_SET_DUMPABLE, 0);
    const QString path = CrashLogWriter::install(
        QString::fromLocal8Bit(argv[1]), QDateTime::currentDateTimeUtc(), QStringLiteral("9.8.7"));
    if (path.isEmpty())
        return 3;
    std::printf("%s\n", path.toLocal8Bit().constData());
    std::fflush(stdout);

    return crash(argv[2]);
}
