// The hard dictionary replacement with entries from any "dictionary.txt": it always ends,
// and text that holds none of the misrecognitions comes back unchanged.
#include "Dictation/PromptBuilder.h"
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

#include <algorithm>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QString dictionary = QString::fromUtf8(input.takePart());
    const QString text = QString::fromUtf8(input.rest());
    withoutExceptions([&] {
        const QList<DictionaryEntry> entries = DataStore::parseDictionary(dictionary);
        // Each replacement may multiply the length by surface / misrecognition (a surface
        // that holds its misrecognition twice doubles the text per entry); inputs whose
        // result could pass a few megabytes say nothing about the replacement itself.
        double bound = double(text.size());
        for (const DictionaryEntry& entry : entries) {
            for (const QString& wrong : entry.wrongs) {
                if (!wrong.isEmpty())
                    bound *= std::max(1.0, double(entry.surface.size()) / double(wrong.size()));
            }
        }
        if (bound > 4e6)
            return;
        const QString replaced = PromptBuilder::applyDictionaryHard(text, entries);
        bool holdsWrong = false;
        for (const DictionaryEntry& entry : entries) {
            for (const QString& wrong : entry.wrongs)
                holdsWrong = holdsWrong || text.contains(wrong);
        }
        if (!holdsWrong)
            FUZZ_EXPECT(replaced == text);
    });
    return 0;
}
