// ".env" as the user writes it: a key, when one is found, is trimmed, one line and not empty.
#include "Foundation/TextSupport.h"
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

namespace {

void checkKey(const std::optional<QString>& key)
{
    if (!key)
        return;
    FUZZ_EXPECT(!key->isEmpty());
    FUZZ_EXPECT(TextSupport::trimmed(*key) == *key);
    FUZZ_EXPECT(TextSupport::splitLines(*key).size() == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStore& store = ScratchStore::shared().storeWith(QStringLiteral(".env"), data, size);
    withoutExceptions([&] {
        checkKey(store.environmentAPIKey());
        checkKey(store.environmentOpenAIAPIKey());
    });
    return 0;
}
