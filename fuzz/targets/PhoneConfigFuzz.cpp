// The phone app's stored settings as any version or a damaged file may leave them: reading
// never fails, keeps its limits, and what it gives survives writing and reading again.
#include "Foundation/TextSupport.h"
#include "Phone/Config/PhoneConfig.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    withoutExceptions([&] {
        const PhoneConfig config = PhoneConfig::decode(bytes);
        FUZZ_EXPECT(config.customDictatePrompts.size() == PhoneConfig::customDictateSlotCount);
        for (const QString& prompt : config.customDictatePrompts)
            FUZZ_EXPECT(TextSupport::graphemeCount(prompt)
                <= PhoneConfig::maximumCustomDictatePromptLength);
        FUZZ_EXPECT(PhoneConfig::decode(config.encode()) == config);
    });
    return 0;
}
