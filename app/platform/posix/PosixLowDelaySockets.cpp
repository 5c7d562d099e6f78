// Nagle's delay off on the process's own TCP sockets, found through the descriptor list.

#include "Net/LowDelaySockets.h"
#include "platform/PlatformServices.h"

#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace vocapel {

namespace {

class PosixLowDelaySockets final : public LowDelaySockets {
public:
    int applyToAll() override
    {
        // /dev/fd lists the open descriptors (on Linux through /proc/self/fd).
        DIR* folder = ::opendir("/dev/fd");
        if (folder == nullptr)
            return 0;
        const int own = ::dirfd(folder);
        int set = 0;
        while (const dirent* entry = ::readdir(folder)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end == entry->d_name || *end != '\0' || fd == own)
                continue;
            int type = 0;
            socklen_t typeLength = sizeof type;
            if (::getsockopt(int(fd), SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0
                || type != SOCK_STREAM)
                continue;
            sockaddr_storage address{};
            socklen_t addressLength = sizeof address;
            if (::getsockname(int(fd), reinterpret_cast<sockaddr*>(&address), &addressLength) != 0
                || (address.ss_family != AF_INET && address.ss_family != AF_INET6))
                continue;
            const int on = 1;
            if (::setsockopt(int(fd), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0)
                ++set;
        }
        ::closedir(folder);
        return set;
    }
};

} // namespace

std::shared_ptr<LowDelaySockets> createLowDelaySockets()
{
    return std::make_shared<PosixLowDelaySockets>();
}

} // namespace vocapel
