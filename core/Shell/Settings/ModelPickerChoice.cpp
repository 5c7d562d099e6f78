#include "Shell/Settings/ModelPickerChoice.h"

#include "Settings/DictateStyle.h"

namespace vocapel::ModelPickerPolicy {

QString presetTitle(const QString& id)
{
    for (const ModelPreset& preset : ModelCatalog::presets()) {
        if (preset.id == id)
            return preset.title;
    }
    return id;
}

QString defaultModelTitle(ModelUse use, bool hasOpenAIKey)
{
    return presetTitle(ModelCatalog::defaultModelID(use, hasOpenAIKey));
}

QString defaultEntryTitle(ModelUse use, bool hasOpenAIKey)
{
    return QStringLiteral("デフォルト（") + defaultModelTitle(use, hasOpenAIKey)
        + QStringLiteral("）");
}

QList<ModelPreset> geminiEntries(ModelUse use)
{
    return ModelCatalog::presets(use, {ModelProvider::gemini});
}

QList<ModelPreset> openAIEntries(ModelUse use)
{
    return ModelCatalog::presets(use, {ModelProvider::openai});
}

ModelPickerChoice selection(const QString& model, ModelUse use)
{
    const ModelSelection selected = ModelCatalog::selection(model, use);
    return selected.preset ? ModelPickerChoice::preset(selected.preset->id)
                           : ModelPickerChoice::recommended();
}

Written choose(const ModelPickerChoice& choice, ModelUse use, bool hasStyle)
{
    if (choice.kind == ModelPickerChoice::Kind::recommended)
        return {QStringLiteral("default"), std::nullopt};
    Written written{choice.id, std::nullopt};
    if (hasStyle && ModelCatalog::isTranscribeOnly(choice.id, use))
        written.dictateStyle = toString(DictateStyle::verbatim);
    return written;
}

} // namespace vocapel::ModelPickerPolicy
