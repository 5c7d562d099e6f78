#pragma once

#include "Providers/ModelCatalog.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// The entry a model picker of the settings shows as chosen: one preset, or the default
// entry that the stored id "default" stands for.
struct ModelPickerChoice {
    enum class Kind { recommended, preset };

    Kind kind = Kind::recommended;
    QString id; // the preset's id; empty for `recommended`

    static ModelPickerChoice recommended() { return {}; }
    static ModelPickerChoice preset(const QString& id) { return {Kind::preset, id}; }

    // The id takes part only for presets.
    bool operator==(const ModelPickerChoice& other) const
    {
        return kind == other.kind && (kind == Kind::recommended || id == other.id);
    }

    friend size_t qHash(const ModelPickerChoice& choice, size_t seed = 0)
    {
        return qHashMulti(
            seed, int(choice.kind), choice.kind == Kind::preset ? choice.id : QString());
    }
};

// What the model pickers of the settings offer and what choosing an entry writes.
namespace ModelPickerPolicy {

// The title of the first preset with this id, or the id itself when no preset has it.
QString presetTitle(const QString& id);
// The title of the model the stored "default" stands for with these keys.
QString defaultModelTitle(ModelUse use, bool hasOpenAIKey);
// "デフォルト（<title>）" of defaultModelTitle.
QString defaultEntryTitle(ModelUse use, bool hasOpenAIKey);
// The presets offered after the default entry: Gemini first, then (after a divider when
// any) OpenAI, each in table order; the same whichever keys are saved.
QList<ModelPreset> geminiEntries(ModelUse use);
QList<ModelPreset> openAIEntries(ModelUse use);

// The entry shown for a stored id: its preset (white space and retired ids resolved), or
// the default entry for anything else.
ModelPickerChoice selection(const QString& model, ModelUse use);

// What choosing `choice` writes: the model text, and "verbatim" as the dictation style
// when the chosen preset only transcribes and the row has a style to write.
struct Written {
    QString model;
    std::optional<QString> dictateStyle;
    bool operator==(const Written&) const = default;
};
Written choose(const ModelPickerChoice& choice, ModelUse use, bool hasStyle);

} // namespace ModelPickerPolicy

} // namespace vocapel
