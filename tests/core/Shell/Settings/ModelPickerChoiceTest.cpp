#include "Shell/Settings/ModelPickerChoice.h"

#include "Shell/Settings/HotkeyFieldDefaults.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QStringList ids(const QList<ModelPreset>& presets)
{
    QStringList result;
    for (const ModelPreset& preset : presets)
        result.append(preset.id);
    return result;
}

TEST(ModelPickerPolicy, TheDefaultEntryNamesWhatDefaultStandsForWithTheSavedKeys)
{
    const struct {
        ModelUse use;
        bool hasOpenAIKey;
        const char* title;
    } cases[] = {
        {ModelUse::dictate, false, "デフォルト（Gemini 3.8 Flash）"},
        {ModelUse::dictate, true, "デフォルト（OpenAI gpt-transcribe ＋ gpt-6-luna）"},
        {ModelUse::edit, true, "デフォルト（OpenAI gpt-transcribe ＋ gpt-6-luna）"},
        {ModelUse::custom, false, "デフォルト（Gemini 3.8 Flash）"},
        {ModelUse::file, true, "デフォルト（OpenAI gpt-transcribe ＋ gpt-6-luna）"},
        // Conversions never default to OpenAI.
        {ModelUse::convert, true, "デフォルト（Gemini 3.5 Flash-Lite）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.use) * 2 + int(c.hasOpenAIKey));
        EXPECT_EQ(ModelPickerPolicy::defaultEntryTitle(c.use, c.hasOpenAIKey),
            QString::fromUtf8(c.title));
    }
}

TEST(ModelPickerPolicy, AnIdNoPresetHasIsItsOwnTitle)
{
    EXPECT_EQ(
        ModelPickerPolicy::presetTitle("gemini-3.6-flash"), QStringLiteral("Gemini 3.6 Flash"));
    EXPECT_EQ(ModelPickerPolicy::presetTitle("gemini-9-ultra"), QStringLiteral("gemini-9-ultra"));
}

TEST(ModelPickerPolicy, EntriesPerUseDoNotDependOnTheKeys)
{
    EXPECT_EQ(ids(ModelPickerPolicy::geminiEntries(ModelUse::dictate)),
        QStringList({"gemini-3.8-flash", "gemini-3.6-flash", "gemini-3.5-flash-lite",
            "gemini-3.5-transcribe-live"}));
    EXPECT_EQ(ids(ModelPickerPolicy::openAIEntries(ModelUse::dictate)),
        QStringList({"gpt-6-luna", "gpt-transcribe"}));
    EXPECT_EQ(ids(ModelPickerPolicy::geminiEntries(ModelUse::custom)),
        QStringList({"gemini-3.8-flash", "gemini-3.6-flash", "gemini-3.5-flash-lite"}));
    EXPECT_EQ(ids(ModelPickerPolicy::openAIEntries(ModelUse::edit)), QStringList({"gpt-6-luna"}));
    // No OpenAI preset serves conversions: the picker has no second divider there.
    EXPECT_TRUE(ModelPickerPolicy::openAIEntries(ModelUse::convert).isEmpty());
}

TEST(ModelPickerPolicy, TheShownEntryResolvesTheStoredId)
{
    const struct {
        const char* stored;
        ModelUse use;
        ModelPickerChoice shown;
    } cases[] = {
        {"gemini-3.6-flash", ModelUse::dictate, ModelPickerChoice::preset("gemini-3.6-flash")},
        {"  gpt-6-luna \n", ModelUse::edit, ModelPickerChoice::preset("gpt-6-luna")},
        {"default", ModelUse::dictate, ModelPickerChoice::recommended()},
        {"", ModelUse::file, ModelPickerChoice::recommended()},
        {"no-such-model", ModelUse::dictate, ModelPickerChoice::recommended()},
        // A preset the use does not allow.
        {"gpt-transcribe", ModelUse::custom, ModelPickerChoice::recommended()},
        {"GEMINI-3.6-FLASH", ModelUse::dictate, ModelPickerChoice::recommended()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ModelPickerPolicy::selection(QString::fromUtf8(c.stored), c.use), c.shown);
    }
}

TEST(ModelPickerPolicy, ATranscriptionPresetWritesVerbatimOnlyWhereThereIsAStyle)
{
    using Written = ModelPickerPolicy::Written;
    EXPECT_EQ(ModelPickerPolicy::choose(
                  ModelPickerChoice::preset("gpt-transcribe"), ModelUse::dictate, true),
        (Written{"gpt-transcribe", QStringLiteral("verbatim")}));
    EXPECT_EQ(ModelPickerPolicy::choose(
                  ModelPickerChoice::preset("gemini-3.5-transcribe-live"), ModelUse::dictate, true),
        (Written{"gemini-3.5-transcribe-live", QStringLiteral("verbatim")}));
    EXPECT_EQ(ModelPickerPolicy::choose(
                  ModelPickerChoice::preset("gpt-transcribe"), ModelUse::dictate, false),
        (Written{"gpt-transcribe", std::nullopt}));
    EXPECT_EQ(ModelPickerPolicy::choose(
                  ModelPickerChoice::preset("gemini-3.6-flash"), ModelUse::dictate, true),
        (Written{"gemini-3.6-flash", std::nullopt}));
    EXPECT_EQ(ModelPickerPolicy::choose(ModelPickerChoice::recommended(), ModelUse::dictate, true),
        (Written{"default", std::nullopt}));
}

TEST(ModelPickerChoice, EqualityAndHashingLookAtTheIdOnlyForPresets)
{
    ModelPickerChoice odd = ModelPickerChoice::recommended();
    odd.id = QStringLiteral("left over");
    EXPECT_EQ(odd, ModelPickerChoice::recommended());
    EXPECT_EQ(qHash(odd), qHash(ModelPickerChoice::recommended()));
    EXPECT_NE(ModelPickerChoice::preset("a"), ModelPickerChoice::preset("b"));
    EXPECT_NE(ModelPickerChoice::preset(""), ModelPickerChoice::recommended());
    const QSet<ModelPickerChoice> set{ModelPickerChoice::preset("a"),
        ModelPickerChoice::preset("a"), ModelPickerChoice::recommended(), odd};
    EXPECT_EQ(set.size(), 2);
}

TEST(HotkeyFieldDefaults, EachFieldResetsToItsDefaultComparedExactly)
{
    using Target = HotkeyCaptureTarget;
    const struct {
        Target target;
        const char* defaultText;
    } cases[] = {
        {Target::dictate(), "shift+cmd+space"},
        {Target::edit(), "shift+opt+space"},
        {Target::launcher(), "cmd+opt+space"},
        {Target::screenshot(), "cmd+opt+4"},
        {Target::filePage(), ""},
        {Target::custom(0), ""},
        {Target::custom(4), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultText);
        EXPECT_EQ(HotkeyFieldDefaults::defaultText(c.target), QString::fromUtf8(c.defaultText));
        EXPECT_TRUE(HotkeyFieldDefaults::isDefault(QString::fromUtf8(c.defaultText), c.target));
    }
    EXPECT_FALSE(HotkeyFieldDefaults::isDefault("Shift+Cmd+Space", Target::dictate()));
    EXPECT_FALSE(HotkeyFieldDefaults::isDefault("cmd+shift+space", Target::dictate()));
    EXPECT_FALSE(HotkeyFieldDefaults::isDefault("shift+cmd+space", Target::custom(2)));
}

} // namespace
