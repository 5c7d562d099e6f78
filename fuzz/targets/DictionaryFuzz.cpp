// "dictionary.txt" as the user edits it: every entry read has a trimmed, non-empty surface,
// and the entries survive a save and the next load unchanged.
#include "Foundation/TextSupport.h"
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

#include <algorithm>

using namespace vocapel;
using namespace vocapel::fuzz;

namespace {

// What the file holds of an entry: everything but its list identity.
bool sameWords(const QList<DictionaryEntry>& a, const QList<DictionaryEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.surface == y.surface && x.reading == y.reading && x.wrongs == y.wrongs;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ScratchStore& scratch = ScratchStore::shared();
    scratch.clear();
    withoutExceptions([&] {
        const QList<DictionaryEntry> entries = DataStore::parseDictionary(text);
        for (const DictionaryEntry& entry : entries) {
            FUZZ_EXPECT(!entry.surface.isEmpty());
            FUZZ_EXPECT(TextSupport::trimmed(entry.surface) == entry.surface);
            for (const QString& wrong : entry.wrongs)
                FUZZ_EXPECT(!wrong.isEmpty());
        }
        scratch.store().saveDictionary(entries);
        FUZZ_EXPECT(sameWords(scratch.store().loadDictionary(), entries));
    });
    return 0;
}
