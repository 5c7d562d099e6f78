// "config.json" as an editor, a crash or another version may leave it: loading never
// fails, and what it gives survives a save and the next load unchanged.
#include "Services/DataStore.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScratchStore& scratch = ScratchStore::shared();
    scratch.clear();
    scratch.write(QStringLiteral("config.json"),
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    withoutExceptions([&] {
        const AppConfig loaded = scratch.store().loadConfig();
        scratch.store().saveConfig(loaded);
        FUZZ_EXPECT(scratch.store().loadConfig() == loaded);
    });
    return 0;
}
