#include "Dictation/DictateModelNotePolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(DictateModelNotePolicy, NoteFollowsTheKindOfTheDictationModel)
{
    struct Case {
        const char* id;
        const QString& expected;
    };
    const Case cases[] = {
        {"gemini-3.5-transcribe-live", DictateModelNotePolicy::live()},
        {" gemini-3.5-transcribe-live\n", DictateModelNotePolicy::live()},
        {"gpt-transcribe", DictateModelNotePolicy::transcribeOnly()},
        {"gemini-3.8-flash", DictateModelNotePolicy::standard()},
        {"gpt-6.1-terra", DictateModelNotePolicy::standard()},
        {"default", DictateModelNotePolicy::standard()},
        {"GPT-TRANSCRIBE", DictateModelNotePolicy::standard()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DictateModelNotePolicy::note(QString::fromUtf8(c.id)), c.expected);
    }
    EXPECT_TRUE(DictateModelNotePolicy::live().startsWith(QStringLiteral("リアルタイム表示中は")));
    EXPECT_TRUE(DictateModelNotePolicy::transcribeOnly().startsWith(
        QStringLiteral("文字起こし専用のモデルです。")));
    EXPECT_EQ(DictateModelNotePolicy::standard().count(QStringLiteral(" ／ ")), 2);
}

TEST(DictateModelNotePolicy, TranscriptionOnlyModelsAlwaysWriteVerbatim)
{
    struct Case {
        const char* id;
        const char* configured;
        const char* expected;
    };
    const Case cases[] = {
        {"gpt-transcribe", "formal", "verbatim"},
        {"gpt-transcribe", "light", "verbatim"},
        {"gemini-3.5-transcribe-live", "", "verbatim"},
        {"gemini-3.8-flash", "light", "light"},
        // Not normalised: the caller decides what an unknown style means.
        {"gemini-3.8-flash", "Fancy", "Fancy"},
        {"default", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.configured);
        EXPECT_EQ(DictateModelNotePolicy::effectiveStyle(
                      QString::fromUtf8(c.id), QString::fromUtf8(c.configured)),
            QString::fromUtf8(c.expected));
    }
}
