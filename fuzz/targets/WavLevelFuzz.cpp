// The WAV reader of the silence check on any recording file: it reads no more samples than
// the file holds, and the levels it measures stay within full scale.
#include "Audio/AudioLevelAnalyzer.h"
#include "support/FuzzSupport.h"

#include <cmath>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray wav(reinterpret_cast<const char*>(data), qsizetype(size));
    withoutExceptions([&] {
        const auto samples = AudioLevelAnalyzer::samples(wav);
        if (!samples)
            return;
        FUZZ_EXPECT(samples->size() * 2 + 44 <= size);
        const AudioLevelMeasurement level = AudioLevelAnalyzer::measure(*samples);
        FUZZ_EXPECT(level.peak >= 0 && level.peak <= 1);
        FUZZ_EXPECT(level.rms >= 0 && level.rms <= 1);
        FUZZ_EXPECT(level.maxDB <= 0.0001 && level.floorDB <= level.maxDB);
        FUZZ_EXPECT(level.activeFrames >= 0
            && size_t(level.activeFrames) <= samples->size() / AudioLevelAnalyzer::frameLength);
        AudioLevelAnalyzer::isSilent(*samples);
    });
    return 0;
}
