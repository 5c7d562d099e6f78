#include "platform/posix/CrashLogWriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vocapel::CrashLogWriter {

namespace {

// Everything the handler touches is prepared at install time in static storage: a handler
// may neither allocate nor take a lock, since the crash may have happened inside malloc.
constexpr std::size_t pathCapacity = 4096;
constexpr std::size_t headerCapacity = 1024;
constexpr int maxFrames = 128;
// Enough for the handler, backtrace() and the unwinder even when the thread's own stack
// is exhausted.
constexpr std::size_t alternateStackSize = 256 * 1024;

char crashPath[pathCapacity];
char header[headerCapacity];
std::size_t headerLength = 0;
alignas(16) char alternateStack[alternateStackSize];

constexpr std::array<int, 5> fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void writeAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= std::size_t(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

// The value in hexadecimal, "0x" first, without allocating.
void writeHex(int fd, std::uintptr_t value)
{
    char digits[2 + 2 * sizeof value];
    std::size_t at = sizeof digits;
    do {
        digits[--at] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    digits[--at] = 'x';
    digits[--at] = '0';
    writeAll(fd, digits + at, sizeof digits - at);
}

void writeDecimal(int fd, int value)
{
    char digits[12];
    std::size_t at = sizeof digits;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--at] = '-';
    writeAll(fd, digits + at, sizeof digits - at);
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    // O_EXCL: a second crashing thread, or a file planted in the folder, is never written.
    const int fd = ::open(crashPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        writeAll(fd, header, headerLength);
        writeText(fd, "Signal: ");
        writeText(fd, signalName(signal));
        writeText(fd, " (");
        writeDecimal(fd, signal);
        writeText(fd, ")\n");
        if (info && signal != SIGABRT) {
            writeText(fd, "Fault address: ");
            writeHex(fd, reinterpret_cast<std::uintptr_t>(info->si_addr));
            writeText(fd, "\n");
        }
        writeText(fd, "\nBacktrace:\n");
        void* frames[maxFrames];
        const int count = ::backtrace(frames, maxFrames);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // SA_RESETHAND has restored the default action: the signal raised here stays blocked
    // until the handler returns, then ends the process with the usual status (and a faulting
    // instruction, run again, faults again under the default action).
    ::raise(signal);
    errno = savedErrno;
}

// Creates each missing folder of `path` with mode 0700.
bool makeOwnerOnly(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString built;
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        built += u'/' + part;
        const QByteArray local = QFile::encodeName(built);
        if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

void appendHeader(const QByteArray& text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), headerCapacity - headerLength);
    std::memcpy(header + headerLength, text.constData(), length);
    headerLength += length;
}

} // namespace

QString defaultDirectory()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Vocapel/DiagnosticReports");
}

QString fileName(const QDateTime& launchedAt, qint64 pid)
{
    return QStringLiteral("Vocapel-%1-%2.ips")
        .arg(launchedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")))
        .arg(pid);
}

QString install(const QString& directory, const QDateTime& launchedAt, const QString& version)
{
    if (!makeOwnerOnly(directory))
        return {};
    const QString path = QDir(directory).absoluteFilePath(fileName(launchedAt, ::getpid()));
    const QByteArray local = QFile::encodeName(path);
    if (std::size_t(local.size()) >= pathCapacity)
        return {};
    std::memcpy(crashPath, local.constData(), local.size() + 1);

    headerLength = 0;
    appendHeader("Process: Vocapel [" + QByteArray::number(::getpid()) + "]\n");
    appendHeader("Version: " + version.toUtf8() + "\n");
    appendHeader("Launched: " + launchedAt.toUTC().toString(Qt::ISODate).toUtf8() + "\n");

    // backtrace() loads the unwinder on its first call, which allocates: do that now.
    void* warmUp[4];
    ::backtrace(warmUp, 4);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action { };
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        ::sigaction(signal, &action, nullptr);
    return path;
}

} // namespace vocapel::CrashLogWriter
