#include "Dictation/RetranscriptionPolicy.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RetranscriptionPolicy, TheRecordsModeDecidesFallbackModelAndProcessingMode)
{
    struct Case {
        std::optional<QString> mode;
        bool dictationLike;
        bool needsPromptModel;
        RecordingMode processing;
    };
    const Case cases[] = {
        {std::nullopt, true, false, RecordingMode::dictate()},
        {QString(), true, false, RecordingMode::dictate()},
        {QStringLiteral("light"), true, false, RecordingMode::dictate()},
        {QStringLiteral("verbatim"), true, false, RecordingMode::dictate()},
        {QStringLiteral("live"), true, false, RecordingMode::dictate()},
        {QStringLiteral("edit"), false, true, RecordingMode::edit()},
        {QStringLiteral("custom1"), false, true, RecordingMode::custom(0)},
        {QStringLiteral("custom5"), false, true, RecordingMode::custom(4)},
        {QStringLiteral("custom6"), false, false, RecordingMode::dictate()},
        {QStringLiteral("dictate"), false, false, RecordingMode::dictate()},
        {QStringLiteral("Light"), false, false, RecordingMode::dictate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(RetranscriptionPolicy::isDictationLike(c.mode), c.dictationLike);
        EXPECT_EQ(RetranscriptionPolicy::needsPromptModel(c.mode), c.needsPromptModel);
        EXPECT_EQ(RetranscriptionPolicy::processingMode(c.mode), c.processing);
    }
}
