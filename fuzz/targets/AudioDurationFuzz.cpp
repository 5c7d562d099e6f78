// Any file whose length file mode measures: the length is a finite number of seconds, 0
// when it cannot be measured, within the run's time and memory bounds.
#include "Audio/Encoding/AudioDurationLoader.h"
#include "support/FuzzSupport.h"

#include <cmath>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QUrl file = ScratchStore::shared().mediaFile(input);
    withoutExceptions([&] {
        const double seconds = AudioDurationLoader().duration(file);
        FUZZ_EXPECT(std::isfinite(seconds) && seconds >= 0);
    });
    return 0;
}
