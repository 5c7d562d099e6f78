#include "ModelCatalog.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

QString toString(ModelProvider provider)
{
    switch (provider) {
    case ModelProvider::gemini:
        return QStringLiteral("gemini");
    case ModelProvider::openai:
        return QStringLiteral("openai");
    }
    return QStringLiteral("gemini");
}

std::optional<ModelProvider> ModelProviders::fromString(const QString& raw)
{
    if (raw == QLatin1String("gemini"))
        return ModelProvider::gemini;
    if (raw == QLatin1String("openai"))
        return ModelProvider::openai;
    return std::nullopt;
}

ModelPreset::ModelPreset(QString id, QString title, ModelKind kind, std::set<ModelUse> uses,
    QString thinking, QString note, ModelProvider provider)
    : id(std::move(id))
    , title(std::move(title))
    , kind(kind)
    , uses(std::move(uses))
    , thinking(std::move(thinking))
    , provider(provider)
    , note(std::move(note))
{
}

namespace ModelCatalog {
namespace {

const std::set<ModelUse>& promptUses()
{
    static const std::set<ModelUse> uses(ModelUses::allCases.begin(), ModelUses::allCases.end());
    return uses;
}

bool isTranscribeKind(ModelKind kind)
{
    return kind == ModelKind::transcribe || kind == ModelKind::transcribeLive;
}

} // namespace

const QString& recommendedModelID()
{
    static const QString id = QStringLiteral("gemini-3.8-flash");
    return id;
}

const QString& defaultConvertModelID()
{
    static const QString id = QStringLiteral("gemini-3.5-flash-lite");
    return id;
}

const QString& openAITranscribeModelID()
{
    static const QString id = QStringLiteral("gpt-transcribe");
    return id;
}

const QString& openAIDefaultModelID()
{
    static const QString id = QStringLiteral("gpt-6-luna");
    return id;
}

const QList<ModelPreset>& presets()
{
    static const QList<ModelPreset> table = [] {
        using enum ModelUse;
        const std::set<ModelUse> openAIUses{dictate, edit, custom, file};
        return QList<ModelPreset>{
            {QStringLiteral("gemini-3.8-flash"), QStringLiteral("Gemini 3.8 Flash"),
                ModelKind::prompt, promptUses(), QStringLiteral("low"),
                QStringLiteral("おすすめ。2026年末まで特別料金（2027年から値上げ）"),
                ModelProvider::gemini},
            {QStringLiteral("gemini-3.6-flash"), QStringLiteral("Gemini 3.6 Flash"),
                ModelKind::prompt, promptUses(), QStringLiteral("minimal"),
                QStringLiteral("3.8 の1つ前。料金は 3.8 と同じ"), ModelProvider::gemini},
            {QStringLiteral("gemini-3.5-flash-lite"), QStringLiteral("Gemini 3.5 Flash-Lite"),
                ModelKind::prompt, promptUses(), QStringLiteral("minimal"),
                QStringLiteral("軽量版。音声入力が安い。精度は落ちることがある"),
                ModelProvider::gemini},
            {QStringLiteral("gemini-3.5-transcribe-live"),
                QStringLiteral("Gemini 3.5 Transcribe Live"), ModelKind::transcribeLive, {dictate},
                QString(),
                QStringLiteral(
                    "文字起こし専用。話しながら文字が見えて、見えた文字がそのまま貼り付きます"
                    "（AI の整形・言い直しの整理はしません）"),
                ModelProvider::gemini},
            {QStringLiteral("gpt-6-luna"), QStringLiteral("OpenAI gpt-transcribe ＋ gpt-6-luna"),
                ModelKind::prompt, openAIUses, QString(),
                QStringLiteral("OpenAI。gpt-transcribe で文字にしてから gpt-6-luna で整形します。"
                               "Gemini がブロックして失敗するときの代わりに。約 0.75 円/分"),
                ModelProvider::openai},
            {QStringLiteral("gpt-transcribe"),
                QStringLiteral("OpenAI gpt-transcribe のみ（整形なし・停止後に結果）"),
                ModelKind::transcribe, {dictate}, QString(),
                QStringLiteral(
                    "文字起こし専用。話した言葉をそのまま文字にします（えー・あの も残ります。"
                    "整形・言い直しの整理はしません。辞書の置換は効きます）。約 0.7 円/分"),
                ModelProvider::openai},
        };
    }();
    return table;
}

const QMap<QString, QString>& legacyAliases()
{
    static const QMap<QString, QString> aliases{
        {QStringLiteral("gemini-3.7-flash"), QStringLiteral("gemini-3.8-flash")},
        {QStringLiteral("gemini-3.5-flash"), QStringLiteral("gemini-3.6-flash")},
        {QStringLiteral("gpt-6.1-terra"), QStringLiteral("gpt-6-luna")},
    };
    return aliases;
}

QList<ModelPreset> presets(ModelUse use, const std::set<ModelProvider>& providers)
{
    QList<ModelPreset> result;
    for (const ModelPreset& preset : presets()) {
        if (preset.uses.contains(use) && providers.contains(preset.provider))
            result.append(preset);
    }
    return result;
}

ModelSelection selection(const QString& id, ModelUse use)
{
    QString key = TextSupport::trimmed(id);
    const auto alias = legacyAliases().constFind(key);
    if (alias != legacyAliases().cend())
        key = alias.value();
    for (const ModelPreset& preset : presets()) {
        if (preset.id == key && preset.uses.contains(use))
            return ModelSelection::of(preset);
    }
    return ModelSelection::recommended();
}

QString defaultModelID(ModelUse use, bool hasOpenAIKey)
{
    if (hasOpenAIKey && use != ModelUse::convert)
        return openAIDefaultModelID();
    if (use == ModelUse::convert)
        return defaultConvertModelID();
    return recommendedModelID();
}

QString defaultModelID(ModelUse use, bool hasOpenAIKey, bool /*hasGeminiKey*/)
{
    return defaultModelID(use, hasOpenAIKey);
}

QString resolve(const QString& id, ModelUse use)
{
    const ModelSelection selected = selection(id, use);
    if (selected.preset)
        return selected.preset->id;
    return use == ModelUse::convert ? defaultConvertModelID() : recommendedModelID();
}

QString resolve(const QString& id, ModelUse use, bool hasOpenAIKey)
{
    const ModelSelection selected = selection(id, use);
    if (selected.preset)
        return selected.preset->id;
    return defaultModelID(use, hasOpenAIKey);
}

QString resolve(const QString& id, ModelUse use, bool hasOpenAIKey, bool /*hasGeminiKey*/)
{
    return resolve(id, use, hasOpenAIKey);
}

ModelProvider provider(const QString& id, ModelUse use)
{
    const ModelSelection selected = selection(id, use);
    return selected.preset ? selected.preset->provider : ModelProvider::gemini;
}

ModelProvider provider(const QString& id, ModelUse use, bool hasOpenAIKey)
{
    return provider(resolve(id, use, hasOpenAIKey), use);
}

ModelProvider provider(const QString& id, ModelUse use, bool hasOpenAIKey, bool /*hasGeminiKey*/)
{
    return provider(id, use, hasOpenAIKey);
}

std::optional<QString> thinking(const QString& id, ModelUse use)
{
    std::optional<ModelPreset> preset = selection(id, use).preset;
    if (!preset) {
        // The recommended choice thinks like the recommended preset, whatever the use.
        for (const ModelPreset& candidate : presets()) {
            if (candidate.id == recommendedModelID()) {
                preset = candidate;
                break;
            }
        }
    }
    if (!preset || preset->kind != ModelKind::prompt || preset->thinking.isEmpty())
        return std::nullopt;
    return preset->thinking;
}

bool isTranscribeOnly(const QString& id, ModelUse use)
{
    const ModelSelection selected = selection(id, use);
    return selected.preset && isTranscribeKind(selected.preset->kind);
}

bool isLive(const QString& id, ModelUse use)
{
    const ModelSelection selected = selection(id, use);
    return selected.preset && selected.preset->kind == ModelKind::transcribeLive;
}

} // namespace ModelCatalog

} // namespace vocapel
