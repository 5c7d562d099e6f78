#include "Providers/ModelCatalog.h"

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

// The selected preset's id, or "recommended".
QString selected(const char* id, ModelUse use)
{
    const ModelSelection selection = ModelCatalog::selection(QString::fromUtf8(id), use);
    return selection.preset ? selection.preset->id : QStringLiteral("recommended");
}

const char* useName(ModelUse use)
{
    switch (use) {
    case ModelUse::dictate:
        return "dictate";
    case ModelUse::edit:
        return "edit";
    case ModelUse::custom:
        return "custom";
    case ModelUse::file:
        return "file";
    case ModelUse::convert:
        return "convert";
    }
    return "?";
}

} // namespace

TEST(ModelCatalogTable, HoldsTheSixPresetsInOrder)
{
    const QList<ModelPreset>& presets = ModelCatalog::presets();
    ASSERT_EQ(presets.size(), 6);
    EXPECT_EQ(ids(presets),
        (QStringList{"gemini-3.8-flash", "gemini-3.6-flash", "gemini-3.5-flash-lite",
            "gemini-3.5-transcribe-live", "gpt-6-luna", "gpt-transcribe"}));
    // Full-width plus sign in the two-step OpenAI model's title.
    EXPECT_EQ(presets[4].title, QStringLiteral("OpenAI gpt-transcribe ＋ gpt-6-luna"));
    EXPECT_EQ(
        presets[5].title, QStringLiteral("OpenAI gpt-transcribe のみ（整形なし・停止後に結果）"));
    EXPECT_EQ(presets[0].thinking, QStringLiteral("low"));
    EXPECT_EQ(presets[1].thinking, QStringLiteral("minimal"));
    EXPECT_EQ(presets[2].thinking, QStringLiteral("minimal"));
    EXPECT_EQ(presets[3].kind, ModelKind::transcribeLive);
    EXPECT_EQ(presets[5].kind, ModelKind::transcribe);
    EXPECT_EQ(presets[4].provider, ModelProvider::openai);
    EXPECT_FALSE(presets[4].uses.contains(ModelUse::convert));
    EXPECT_EQ(presets[0].uses.size(), 5u);
}

TEST(ModelCatalogTable, ListsPresetsByUseAndProvider)
{
    const std::set<ModelProvider> both{ModelProvider::gemini, ModelProvider::openai};
    EXPECT_EQ(ids(ModelCatalog::presets(ModelUse::dictate, {ModelProvider::gemini})),
        (QStringList{"gemini-3.8-flash", "gemini-3.6-flash", "gemini-3.5-flash-lite",
            "gemini-3.5-transcribe-live"}));
    EXPECT_EQ(ids(ModelCatalog::presets(ModelUse::dictate, {ModelProvider::openai})),
        (QStringList{"gpt-6-luna", "gpt-transcribe"}));
    EXPECT_EQ(ids(ModelCatalog::presets(ModelUse::file, both)),
        (QStringList{
            "gemini-3.8-flash", "gemini-3.6-flash", "gemini-3.5-flash-lite", "gpt-6-luna"}));
    EXPECT_TRUE(ModelCatalog::presets(ModelUse::convert, {ModelProvider::openai}).isEmpty());
    EXPECT_TRUE(ModelCatalog::presets(ModelUse::dictate, {}).isEmpty());
}

TEST(ModelCatalogSelection, TrimsAliasesOnceAndMatchesExactly)
{
    struct Case {
        const char* id;
        ModelUse use;
        const char* expected;
    };
    const Case cases[] = {
        {" gemini-3.7-flash\n", ModelUse::dictate, "gemini-3.8-flash"},
        {"\u3000gemini-3.6-flash\t", ModelUse::edit, "gemini-3.6-flash"},
        {"gemini-3.5-flash", ModelUse::dictate, "gemini-3.6-flash"},
        {"gpt-6.1-terra", ModelUse::dictate, "gpt-6-luna"},
        {"gpt-6.1-terra", ModelUse::edit, "gpt-6-luna"},
        {"gpt-6.1-terra", ModelUse::custom, "gpt-6-luna"},
        {"gpt-6.1-terra", ModelUse::file, "gpt-6-luna"},
        {"gpt-6.1-terra", ModelUse::convert, "recommended"},
        {"gemini-3.5-transcribe-live", ModelUse::dictate, "gemini-3.5-transcribe-live"},
        {"gemini-3.5-transcribe-live", ModelUse::file, "recommended"},
        {"gpt-transcribe", ModelUse::dictate, "gpt-transcribe"},
        {"gpt-transcribe", ModelUse::custom, "recommended"},
        {"GPT-6-LUNA", ModelUse::dictate, "recommended"},
        {"Gemini-3.7-Flash", ModelUse::dictate, "recommended"},
        {"", ModelUse::dictate, "recommended"},
        {"default", ModelUse::dictate, "recommended"},
        {"gemini-3.5-flash-lite", ModelUse::convert, "gemini-3.5-flash-lite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + useName(c.use));
        EXPECT_EQ(selected(c.id, c.use), QString::fromUtf8(c.expected));
    }
}

TEST(ModelCatalogSelection, AppliesAnAliasOnlyOnce)
{
    // The alias table maps retired ids to current ones; a current id that happens to be
    // a retired one's target must not be looked up again.
    for (auto it = ModelCatalog::legacyAliases().cbegin();
         it != ModelCatalog::legacyAliases().cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(ModelCatalog::legacyAliases().contains(it.value()));
        EXPECT_EQ(ModelCatalog::selection(it.key(), ModelUse::dictate),
            ModelCatalog::selection(it.value(), ModelUse::dictate));
    }
    EXPECT_EQ(ModelCatalog::legacyAliases().size(), 3);
}

TEST(ModelCatalogDefaults, DependOnUseAndOpenAIKeyOnly)
{
    struct Case {
        ModelUse use;
        bool hasOpenAIKey;
        const char* expected;
    };
    const Case cases[] = {
        {ModelUse::dictate, true, "gpt-6-luna"},
        {ModelUse::edit, true, "gpt-6-luna"},
        {ModelUse::custom, true, "gpt-6-luna"},
        {ModelUse::file, true, "gpt-6-luna"},
        {ModelUse::convert, true, "gemini-3.5-flash-lite"},
        {ModelUse::dictate, false, "gemini-3.8-flash"},
        {ModelUse::file, false, "gemini-3.8-flash"},
        {ModelUse::convert, false, "gemini-3.5-flash-lite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(useName(c.use)) + (c.hasOpenAIKey ? " with key" : " no key"));
        EXPECT_EQ(
            ModelCatalog::defaultModelID(c.use, c.hasOpenAIKey), QString::fromUtf8(c.expected));
        for (bool gemini : {false, true}) {
            EXPECT_EQ(ModelCatalog::defaultModelID(c.use, c.hasOpenAIKey, gemini),
                QString::fromUtf8(c.expected));
        }
    }
}

TEST(ModelCatalogResolve, TurnsTheRecommendedChoiceIntoAConcreteModel)
{
    EXPECT_EQ(ModelCatalog::resolve("default", ModelUse::dictate), "gemini-3.8-flash");
    EXPECT_EQ(ModelCatalog::resolve("", ModelUse::convert), "gemini-3.5-flash-lite");
    EXPECT_EQ(ModelCatalog::resolve("gpt-6.1-terra", ModelUse::file), "gpt-6-luna");
    // Without regard to keys the recommended choice never becomes an OpenAI model.
    EXPECT_EQ(ModelCatalog::resolve("default", ModelUse::edit), "gemini-3.8-flash");
    EXPECT_EQ(ModelCatalog::resolve("default", ModelUse::edit, true), "gpt-6-luna");
    EXPECT_EQ(ModelCatalog::resolve("default", ModelUse::edit, true, false), "gpt-6-luna");
    EXPECT_EQ(ModelCatalog::resolve("default", ModelUse::convert, true), "gemini-3.5-flash-lite");
    // A chosen preset wins over the key flags.
    EXPECT_EQ(
        ModelCatalog::resolve("gemini-3.6-flash", ModelUse::dictate, true), "gemini-3.6-flash");
}

TEST(ModelCatalogProvider, FollowsTheSelectionOrTheResolvedDefault)
{
    EXPECT_EQ(ModelCatalog::provider("default", ModelUse::dictate), ModelProvider::gemini);
    EXPECT_EQ(ModelCatalog::provider("default", ModelUse::dictate, true), ModelProvider::openai);
    EXPECT_EQ(
        ModelCatalog::provider("default", ModelUse::dictate, true, false), ModelProvider::openai);
    EXPECT_EQ(ModelCatalog::provider("default", ModelUse::dictate, false), ModelProvider::gemini);
    EXPECT_EQ(ModelCatalog::provider("gpt-transcribe", ModelUse::dictate), ModelProvider::openai);
    // Not allowed for the use: recommended, hence Gemini.
    EXPECT_EQ(ModelCatalog::provider("gpt-transcribe", ModelUse::edit), ModelProvider::gemini);
    EXPECT_EQ(ModelCatalog::provider("gemini-3.5-transcribe-live", ModelUse::edit),
        ModelProvider::gemini);
    EXPECT_EQ(ModelCatalog::provider("default", ModelUse::convert, true), ModelProvider::gemini);
}

TEST(ModelCatalogBehaviour, ThinkingTranscribeOnlyAndLive)
{
    struct Case {
        const char* id;
        ModelUse use;
        std::optional<QString> thinking;
        bool transcribeOnly;
        bool live;
    };
    const Case cases[] = {
        {"gemini-3.8-flash", ModelUse::dictate, QStringLiteral("low"), false, false},
        {"gemini-3.6-flash", ModelUse::file, QStringLiteral("minimal"), false, false},
        {"gemini-3.5-flash-lite", ModelUse::convert, QStringLiteral("minimal"), false, false},
        {"", ModelUse::convert, QStringLiteral("low"), false, false},
        {"default", ModelUse::dictate, QStringLiteral("low"), false, false},
        {"gpt-6-luna", ModelUse::dictate, std::nullopt, false, false},
        {"gemini-3.5-transcribe-live", ModelUse::dictate, std::nullopt, true, true},
        {"gpt-transcribe", ModelUse::dictate, std::nullopt, true, false},
        // Not allowed for edits: the recommended choice, which formats.
        {"gpt-transcribe", ModelUse::edit, QStringLiteral("low"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + useName(c.use));
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(ModelCatalog::thinking(id, c.use), c.thinking);
        EXPECT_EQ(ModelCatalog::isTranscribeOnly(id, c.use), c.transcribeOnly);
        EXPECT_EQ(ModelCatalog::isLive(id, c.use), c.live);
    }
}

TEST(ModelProviderText, ReadsOnlyTheExactRawValues)
{
    EXPECT_EQ(ModelProviders::fromString("gemini"), ModelProvider::gemini);
    EXPECT_EQ(ModelProviders::fromString("openai"), ModelProvider::openai);
    for (const char* other : {"", "OpenAI", "Gemini", " gemini", "anthropic"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(ModelProviders::fromString(QString::fromUtf8(other)), std::nullopt);
    }
    EXPECT_EQ(toString(ModelProvider::openai), "openai");
    EXPECT_EQ(toString(ModelProvider::gemini), "gemini");
}
