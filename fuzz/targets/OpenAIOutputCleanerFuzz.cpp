// Any chat answer: the cleaner never fails and only ever removes (it never makes the text
// longer), and a text it names no step for comes back only trimmed.
#include "Foundation/TextSupport.h"
#include "Providers/OpenAI/OpenAIOutputCleaner.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    withoutExceptions([&] {
        const OpenAIOutputCleaner::Result result = OpenAIOutputCleaner::clean(content);
        FUZZ_EXPECT(result.text.size() <= content.size());
        if (!result.unwrapped)
            FUZZ_EXPECT(result.text == TextSupport::trimmed(content));
    });
    return 0;
}
