// ".env" as the user writes it: a key, when one is found, is trimmed, one line and not empty;
// a key holding a control character is refused by the variable's name, and nothing else throws.
#include "Foundation/TextSupport.h"
#include "Providers/Keys/EnvironmentKeyError.h"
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

void checkRead(const std::function<std::optional<QString>()>& read, const QString& name)
{
    try {
        checkKey(read());
    } catch (const EnvironmentKeyError& error) {
        FUZZ_EXPECT(error.name() == name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStore& store = ScratchStore::shared().storeWith(QStringLiteral(".env"), data, size);
    withoutExceptions([&] {
        checkRead([&] { return store.environmentAPIKey(); }, QStringLiteral("GEMINI_API_KEY"));
        checkRead(
            [&] { return store.environmentOpenAIAPIKey(); }, QStringLiteral("OPENAI_API_KEY"));
    });
    return 0;
}
