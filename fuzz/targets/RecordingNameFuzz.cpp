// The "audio" name of a history record, as an edited or damaged history may hold it: a name
// the store accepts always stands for a file directly inside its recordings folder.
#include "Storage/DataStore.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ScratchStore& scratch = ScratchStore::shared();
    withoutExceptions([&] {
        const std::optional<QUrl> url = scratch.store().recordingURL(name);
        FUZZ_EXPECT(url.has_value() == DataStore::isAcceptedRecordingName(name));
        if (!url)
            return;
        const QString path = QDir::cleanPath(url->toLocalFile());
        FUZZ_EXPECT(QFileInfo(path).fileName() == name);
        FUZZ_EXPECT(
            QFileInfo(path).path() == QDir::cleanPath(scratch.path(QStringLiteral("recordings"))));
    });
    return 0;
}
