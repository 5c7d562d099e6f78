// "examples.txt" as the user edits it: the prompt's examples never pass the character
// budget, and the reader never fails.
#include "Foundation/TextSupport.h"
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int maxPairs = input.takeByte() % 10;
    const int maxCharacters = input.takeNumber(9000);
    const QString text = QString::fromUtf8(input.rest());
    withoutExceptions([&] {
        const QString examples = DataStore::parseExamples(text, maxPairs, maxCharacters);
        FUZZ_EXPECT(TextSupport::graphemeCount(examples) <= maxCharacters);
        if (maxPairs == 0)
            FUZZ_EXPECT(examples.isEmpty());
    });
    return 0;
}
