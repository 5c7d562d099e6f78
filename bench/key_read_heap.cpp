// Heap growth per key read: the Gemini key read from the keyring N times, each on a pool
// thread as a dictation's request reads it, then the key changed in the keyring and read
// again. Run with a keyring (scripts/with-test-services). Target: 0 bytes per read after a
// warm-up, within noise; the reference is the same loop reading nothing. Like dictation_heap
// it runs itself again with the allocator's per-thread caches off and one arena.
// Usage: key_read_heap [reads, default 300]
#include "Storage/KeychainStore.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

using namespace vocapel;

namespace {

void reexecWithoutThreadCaches(char** argv)
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables != nullptr && std::strstr(tunables, "tcache_count") != nullptr)
        return;
    setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0:glibc.malloc.arena_max=1", 1);
    execv("/proc/self/exe", argv);
    std::perror("key_read_heap: running again without thread caches failed");
}

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// `reads` reads on the pool, one after the other; false if one did not give `expected`.
bool readOnPool(QThreadPool& pool, KeychainStore& store, int reads, const QString& expected)
{
    for (int i = 0; i < reads; ++i) {
        const std::optional<QString> key
            = QtConcurrent::run(&pool, [&store] { return store.value(); }).result();
        if (key != expected)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    reexecWithoutThreadCaches(argv);
    QCoreApplication app(argc, argv);
    const int reads = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    KeychainStore store(std::nullopt, createKeychainBackend());
    const QString first = QStringLiteral("AIza-bench-key-one");
    const QString second = QStringLiteral("AIza-bench-key-two");
    try {
        store.set(first);
    } catch (const std::exception& error) {
        std::fprintf(stderr,
            "key_read_heap: no keyring (%s); run under "
            "scripts/with-test-services\n",
            error.what());
        return 2;
    }

    const size_t referenceBefore = heapInUse();
    for (int i = 0; i < reads; ++i)
        QtConcurrent::run(&pool, [] { return QString(); }).waitForFinished();
    const double reference = (double(heapInUse()) - double(referenceBefore)) / reads;

    if (!readOnPool(pool, store, 20, first)) {
        std::fprintf(stderr, "key_read_heap: the warm-up did not read the key\n");
        return 1;
    }
    const size_t before = heapInUse();
    const bool readAll = readOnPool(pool, store, reads, first);
    const size_t after = heapInUse();
    // The user changes the key: the next read sees it.
    store.set(second);
    const bool seesChange = readOnPool(pool, store, 1, second);
    const double perRead = (double(after) - double(before)) / reads;
    constexpr double noiseBytes = 64;
    std::printf("key_read_heap: %d reads: %.1f bytes per read (heap %.2f -> %.2f MiB); "
                "reference %.1f bytes; target 0 (noise %.0f); changed key %s\n",
        reads, perRead, before / 1048576.0, after / 1048576.0, reference, noiseBytes,
        seesChange ? "seen" : "NOT seen");
    std::fflush(stdout);
    // No teardown: a heap profiler reports what the reads left held as leaks.
    std::_Exit(readAll && seesChange && perRead - reference <= noiseBytes ? 0 : 1);
}
