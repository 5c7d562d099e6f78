#include "History/RecordingRetentionSupport.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingRetentionSupport, MimeTypeByExtension)
{
    struct Case {
        const char* name;
        std::optional<QString> mime;
    };
    const Case cases[] = {
        {"rec_2025-01-02_10-00-00.m4a", QStringLiteral("audio/m4a")},
        {"REC.M4A", QStringLiteral("audio/m4a")},
        {"/data/recordings/a.b.Wav", QStringLiteral("audio/wav")},
        {"take.mp3", std::nullopt},
        {"m4a", std::nullopt},
        {"clip.m4a.bak", std::nullopt},
        {"folder.wav/clip", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordingRetentionSupport::mimeType(QString::fromUtf8(c.name)), c.mime);
    }
}

TEST(RecordingRetentionSupport, CustomSlotOfAHistoryMode)
{
    struct Case {
        std::optional<QString> mode;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {QStringLiteral("custom1"), 0},
        {QStringLiteral("custom3"), 2},
        {QStringLiteral("custom5"), 4},
        {QStringLiteral("custom05"), 4},
        {std::nullopt, std::nullopt},
        {QStringLiteral("custom"), std::nullopt},
        {QStringLiteral("custom0"), std::nullopt},
        {QStringLiteral("custom6"), std::nullopt},
        {QStringLiteral("custom-1"), std::nullopt},
        {QStringLiteral("custom 3"), std::nullopt},
        {QStringLiteral("customx"), std::nullopt},
        {QStringLiteral("Custom3"), std::nullopt},
        {QStringLiteral("light"), std::nullopt},
        {QStringLiteral("verbatim"), std::nullopt},
        {QStringLiteral("live"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(RecordingRetentionSupport::customPromptIndex(c.mode), c.slot);
    }
}
