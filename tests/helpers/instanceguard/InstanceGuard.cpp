// Stand-ins for other copies of the program, for the single-instance guard's tests.
//
//   instanceguard claim RUNTIME START
//     Prints "ready", waits for a byte from the named pipe START (one write of as many
//     bytes as there are copies lets all of them go at the same moment), then claims with a guard
//     on RUNTIME and prints the outcome ("primary listening", "primary deaf", "activated",
//     "otherCopyRuns" or "unusable"). A primary keeps running until standard input ends
//     and prints "activation requested" for each request. Log lines go to stderr.
//
//   instanceguard listen-as UID PATH
//     Binds a local socket at PATH as the calling user, then listens as user UID (so the
//     file is the caller's and the listener another user's; needs root). Prints "ready",
//     accepts connections until standard input ends, then prints "received:" followed by
//     every byte that arrived. Exits with 3 when the user cannot be switched.
#include "Launch/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace vocapel;

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

const char* name(SingleInstanceGuard::Claim claim, bool listening)
{
    switch (claim) {
    case SingleInstanceGuard::Claim::primary:
        return listening ? "primary listening" : "primary deaf";
    case SingleInstanceGuard::Claim::activated:
        return "activated";
    case SingleInstanceGuard::Claim::otherCopyRuns:
        return "otherCopyRuns";
    case SingleInstanceGuard::Claim::unusable:
        break;
    }
    return "unusable";
}

int claim(const QString& runtime, const char* start)
{
    // Read and write, so the open never waits for a writer.
    const int gate = ::open(start, O_RDWR | O_CLOEXEC);
    if (gate < 0)
        return 2;
    say("ready");
    char go = 0;
    if (::read(gate, &go, 1) != 1)
        return 2;
    ::close(gate);
    SingleInstanceGuard guard(runtime,
        [](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); });
    const SingleInstanceGuard::Claim outcome = guard.claim();
    say(name(outcome, guard.isListening()));
    if (outcome != SingleInstanceGuard::Claim::primary)
        return 0;
    QObject::connect(
        &guard, &SingleInstanceGuard::activationRequested, [] { say("activation requested"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}

// Reads what the connection holds without waiting for more.
void drain(int connection, std::string& received)
{
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        received.append(buffer, size_t(count));
}

int listenAs(uid_t uid, const char* path)
{
    // Non-blocking, so the last round of accepts ends when none is left.
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 2;
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        return 3;
    // The peer credentials a client sees are those of the process that called listen().
    if (::listen(server, 8) != 0)
        return 2;
    say("ready");
    std::vector<int> connections;
    std::string received;
    while (true) {
        pollfd fds[2] = {{server, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return 2;
        if (fds[0].revents & POLLIN) {
            const int connection = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0)
                connections.push_back(connection);
        }
        if (fds[1].revents != 0) {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    int late = -1;
    while ((late = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
        connections.push_back(late);
    for (int connection : connections)
        drain(connection, received);
    std::printf("received:%s\n", received.c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "claim") == 0)
        return claim(QString::fromLocal8Bit(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "listen-as") == 0)
        return listenAs(uid_t(std::strtoul(argv[2], nullptr, 10)), argv[3]);
    return 2;
}
