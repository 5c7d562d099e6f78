// "config.json" as an editor, a crash or another version may leave it: loading never
// fails, and what it gives survives a save and the next load unchanged.
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStore& store = ScratchStore::shared().storeWith(QStringLiteral("config.json"), data, size);
    withoutExceptions([&] {
        const AppConfig loaded = store.loadConfig();
        store.saveConfig(loaded);
        FUZZ_EXPECT(store.loadConfig() == loaded);
    });
    return 0;
}
