// Hit testing of one touch on the twelve character keys of the kana keyboard with learned
// tap offsets, against a plain loop that does one look-up in the same calibration and one
// rectangle test per key, in the same run. The target ratio is at most 2, and hit testing
// allocates nothing (the key path it returns shares the caller's text).
#include "Phone/Calibration/TapCalibration.h"

#include "BenchTiming.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

using namespace vocapel;

namespace {

std::atomic<long> allocations{0};

constexpr double targetRatio = 2.0;
constexpr int rounds = 15;
constexpr int touchesPerRound = 200000;
constexpr double keyWidth = 60;
constexpr double keyHeight = 50;

struct Grid {
    QList<TapCalibration::KeyFrame> keys;
    TapCalibration calibration;
    std::vector<QPointF> touches;
};

Grid makeGrid()
{
    Grid grid;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QString key = QStringLiteral("p0/")
                + TapCalibration::key(KeyboardLayout::Layer::kana, false,
                    KeyboardSettings::Align::center, row + 1, col + 1);
            grid.keys.append({key, QRectF(col * keyWidth, row * keyHeight, keyWidth, keyHeight)});
            grid.calibration.keys.insert(
                key, {double((row * 3 + col) % 7) - 3, double((row + col) % 5) - 2, 40});
        }
    }
    // A fixed spread of touches over the grid and a little beyond it.
    unsigned state = 12345;
    for (int i = 0; i < 1024; ++i) {
        state = state * 1103515245u + 12345u;
        const double x = double(state >> 8 & 0xFFFF) / 65535.0 * (3 * keyWidth + 20) - 10;
        state = state * 1103515245u + 12345u;
        const double y = double(state >> 8 & 0xFFFF) / 65535.0 * (4 * keyHeight + 20) - 10;
        grid.touches.push_back(QPointF(x, y));
    }
    return grid;
}

// One look-up and one rectangle test per key, the first hit wins.
const QString* plainHit(const Grid& grid, QPointF touch)
{
    const QString* hit = nullptr;
    for (const TapCalibration::KeyFrame& key : grid.keys) {
        const auto it = grid.calibration.keys.constFind(key.key);
        const QPointF offset
            = it == grid.calibration.keys.cend() ? QPointF() : QPointF(it->dx, it->dy);
        if (!hit && key.frame.translated(offset).contains(touch))
            hit = &key.key;
    }
    return hit;
}

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main()
{
    const Grid grid = makeGrid();
    long hits = 0;

    const long before = allocations.load();
    const double resolve = bench::bestSeconds(rounds, [&] {
        for (int i = 0; i < touchesPerRound; ++i) {
            const std::optional<QString> key
                = TapCalibration::resolve(grid.touches[size_t(i) & 1023], grid.keys,
                    grid.calibration, TapCalibration::offsetMax);
            hits += key.has_value();
            benchmark::DoNotOptimize(key);
        }
    });
    const long resolveAllocations = allocations.load() - before;

    const double plain = bench::bestSeconds(rounds, [&] {
        for (int i = 0; i < touchesPerRound; ++i) {
            const QString* key = plainHit(grid, grid.touches[size_t(i) & 1023]);
            hits += key != nullptr;
            benchmark::DoNotOptimize(key);
        }
    });

    const double ratio = resolve / plain;
    std::printf("tap_resolve: %d touches on 12 keys\n", touchesPerRound);
    std::printf("  resolve        %8.1f ns per touch\n", resolve / touchesPerRound * 1e9);
    std::printf("  plain loop     %8.1f ns per touch\n", plain / touchesPerRound * 1e9);
    std::printf("  allocations in resolve: %ld (target 0)\n", resolveAllocations);
    std::printf("  ratio resolve / plain loop: %.2f (target <= %.1f) %s\n", ratio, targetRatio,
        ratio <= targetRatio ? "OK" : "SLOW");
    std::printf("  (checksum %ld)\n", hits);
    return ratio <= targetRatio && resolveAllocations == 0 ? 0 : 2;
}
