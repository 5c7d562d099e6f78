#pragma once

#include "Phone/CustomKeys/CustomKey.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <optional>

namespace vocapel {

// The custom keys of all seven layers ("custom_keys.json"). Every constructor completes
// the record: each layer holds exactly its number of keys, all of them valid; a missing
// or invalid key is replaced by the layer's default of that index.
struct CustomKeyConfig {
    using Layer = KeyboardLayout::Layer;
    using Layers = QMap<Layer, QList<CustomKey>>;

    static constexpr qint64 currentVersion = 4;

    Layers layers;

    // The defaults.
    CustomKeyConfig();
    explicit CustomKeyConfig(const Layers& layers);
    // The legacy single row: its first five keys start every layer.
    explicit CustomKeyConfig(const QList<CustomKey>& keys);
    explicit CustomKeyConfig(const QList<CustomKeyAction>& actions);

    // Built once, on first use, from any thread.
    static const CustomKeyConfig& defaults();

    QList<CustomKey> keys(Layer layer) const;
    // Any index outside the layer's list gives a key that does nothing.
    CustomKey key(Layer layer, qsizetype index) const;
    // Unchanged when the index is outside the layer's count or the key is not valid.
    CustomKeyConfig updating(Layer layer, qsizetype index, const CustomKey& key) const;
    CustomKeyConfig resettingLayer(Layer layer) const;

    // Never fails: no bytes or any defect of the document give the defaults.
    static CustomKeyConfig decode(const std::optional<QByteArray>& bytes);
    // Versions 1 to 4. Throws DecodingError for a document of the wrong shape or version
    // ("Unsupported custom keys version"), CustomKeyValidation::ValidationError for an
    // invalid key.
    static CustomKeyConfig fromJson(const QJsonObject& document);
    // Version 4 with all seven layers. Throws CustomKeyValidation::ValidationError.
    QJsonObject toJson() const;
    // Compact JSON of toJson().
    QByteArray encode() const;

    bool operator==(const CustomKeyConfig&) const = default;

private:
    static QList<CustomKey> defaultKeys(Layer layer);
    static QList<CustomKey> normalized(const QList<CustomKey>& keys, Layer layer);
    static Layers complete(const Layers& layers);
};

} // namespace vocapel
