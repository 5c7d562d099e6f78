#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>
#include <set>

namespace vocapel {

// What a model is used for.
enum class ModelUse { dictate, edit, custom, file, convert };

// The vendor serving a model; stored and logged as its raw text.
enum class ModelProvider { gemini, openai };

// How a model produces text.
enum class ModelKind {
    // Receives the audio (or transcript) with a prompt and returns the finished text.
    prompt,
    // Transcription only, delivered after the recording stops.
    transcribe,
    // Transcription only, streamed while the user speaks.
    transcribeLive,
};

namespace ModelUses {
inline constexpr std::array<ModelUse, 5> allCases{
    ModelUse::dictate, ModelUse::edit, ModelUse::custom, ModelUse::file, ModelUse::convert};
} // namespace ModelUses

// "gemini" or "openai".
QString toString(ModelProvider provider);

namespace ModelProviders {
// Exact match of the raw text; any other text gives no value.
std::optional<ModelProvider> fromString(const QString& raw);
} // namespace ModelProviders

// One selectable model.
struct ModelPreset {
    QString id;
    QString title;
    ModelKind kind = ModelKind::prompt;
    std::set<ModelUse> uses;
    // Gemini thinking level; empty for none.
    QString thinking;
    ModelProvider provider = ModelProvider::gemini;
    // One-line note shown under the picker.
    QString note;

    ModelPreset() = default;
    ModelPreset(QString id, QString title, ModelKind kind, std::set<ModelUse> uses,
        QString thinking, QString note, ModelProvider provider);

    bool operator==(const ModelPreset&) const = default;
};

// A stored id resolved for a use: the preset it names, or the recommended choice (the
// id names no preset allowed for the use; the caller falls back to a default model).
struct ModelSelection {
    std::optional<ModelPreset> preset;

    static ModelSelection recommended() { return {}; }
    static ModelSelection of(ModelPreset p) { return ModelSelection{std::move(p)}; }
    bool isRecommended() const { return !preset.has_value(); }

    bool operator==(const ModelSelection&) const = default;
};

// The models the user can choose and the lookups every stored model id goes through.
// Pure and thread-safe: the tables are built once on first use and never change.
namespace ModelCatalog {

const QString& recommendedModelID();
const QString& defaultConvertModelID();
const QString& openAITranscribeModelID();
const QString& openAIDefaultModelID();

// The six presets in display order.
const QList<ModelPreset>& presets();
// Retired ids and the id that replaces each.
const QMap<QString, QString>& legacyAliases();

// The presets, in table order, allowed for `use` and served by one of `providers`.
QList<ModelPreset> presets(ModelUse use, const std::set<ModelProvider>& providers);

// Trims the id, replaces a retired id once, then matches exactly (letter case counts)
// among the presets of the use.
ModelSelection selection(const QString& id, ModelUse use);

QString defaultModelID(ModelUse use, bool hasOpenAIKey);
// The Gemini flag is not consulted.
QString defaultModelID(ModelUse use, bool hasOpenAIKey, bool hasGeminiKey);

// The concrete id without regard to keys: the recommended choice never becomes OpenAI.
QString resolve(const QString& id, ModelUse use);
QString resolve(const QString& id, ModelUse use, bool hasOpenAIKey);
QString resolve(const QString& id, ModelUse use, bool hasOpenAIKey, bool hasGeminiKey);

ModelProvider provider(const QString& id, ModelUse use);
ModelProvider provider(const QString& id, ModelUse use, bool hasOpenAIKey);
ModelProvider provider(const QString& id, ModelUse use, bool hasOpenAIKey, bool hasGeminiKey);

// The Gemini thinking level; the recommended choice takes the recommended preset's.
std::optional<QString> thinking(const QString& id, ModelUse use);
bool isTranscribeOnly(const QString& id, ModelUse use);
bool isLive(const QString& id, ModelUse use);

} // namespace ModelCatalog

} // namespace vocapel
