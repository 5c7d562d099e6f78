#include "Guidance/FailedRecordingGuidance.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The two fields of a history record the guidance looks at.
struct Record {
    std::optional<bool> failed;
    std::optional<QString> audio;
};

} // namespace

TEST(FailedRecordingGuidance, HintOnlyForAFailedRecordThatKeptItsAudio)
{
    const QString file = QStringLiteral("rec_1.m4a");
    struct Case {
        const char* what;
        std::optional<Record> record;
        bool hinted;
    };
    const Case cases[] = {
        {"failed with audio", Record{true, file}, true},
        {"failed with an empty file name", Record{true, QString()}, true},
        {"failed without audio", Record{true, std::nullopt}, false},
        {"succeeded with audio", Record{false, file}, false},
        {"no failure flag", Record{std::nullopt, file}, false},
        {"no record", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hint = FailedRecordingGuidance::hint(c.record);
        if (c.hinted)
            EXPECT_EQ(hint,
                QStringLiteral("録音は履歴に残っています。履歴ページから再文字起こしできます"));
        else
            EXPECT_EQ(hint, std::nullopt);
    }
}
