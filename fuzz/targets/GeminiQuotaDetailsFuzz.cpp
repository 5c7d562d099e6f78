// Any rate-limit body: the quota reader never fails, and lists each address once.
#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "support/FuzzSupport.h"

#include <QSet>

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    withoutExceptions([&] {
        const GeminiQuotaDetails details = GeminiQuotaDetails::parse(body);
        QSet<QUrl> seen;
        for (const QUrl& url : details.urls) {
            FUZZ_EXPECT(url.isValid());
            FUZZ_EXPECT(!seen.contains(url));
            seen.insert(url);
        }
        if (!details.urls.isEmpty())
            FUZZ_EXPECT(details.message.has_value());
        GeminiQuotaLogDetails::quotaMetric(body);
    });
    return 0;
}
