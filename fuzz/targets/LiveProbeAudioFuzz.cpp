// Any file given to the live probe: it is read to 16 kHz samples or refused as unreadable
// or with an unavailable converter, within the run's time and memory bounds (scripts/fuzz
// sets them).
#include "Audio/RecorderError.h"
#include "Foundation/FileError.h"
#include "Live/LiveProbeAudio.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QUrl file = ScratchStore::shared().mediaFile(input);
    withoutExceptions([&] {
        try {
            LiveProbeAudio::samples(file);
        } catch (const FileError& error) {
            // The file is there: whatever fails is its reading.
            FUZZ_EXPECT(error.kind() == FileError::Kind::readFailed);
        } catch (const RecorderError& error) {
            FUZZ_EXPECT(error.kind() == RecorderError::Kind::converterUnavailable);
        }
    });
    return 0;
}
