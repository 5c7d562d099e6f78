// Editing a stored settings document in place, without decoding it into the record.
#include "Phone/Gestures/KeyboardSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace vocapel {

using Layer = KeyboardLayout::Layer;

namespace {

QJsonArray layerNames(const QList<Layer>& layers)
{
    QJsonArray array;
    for (Layer layer : layers)
        array.append(toString(layer));
    return array;
}

bool namesALayer(const QJsonValue& value)
{
    return value.isString() && fromString<Layer>(value.toString()).has_value();
}

bool holdsALayerName(const QJsonArray& array)
{
    return std::any_of(array.begin(), array.end(), namesALayer);
}

// The stored object, or none when the bytes are missing, malformed or no object.
std::optional<QJsonObject> storedObject(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The same migrations the record's reading makes, on the generic document: lists stored
// by versions 3 and 4 keep their elements as stored.
void migrateEnabledLayers(
    QJsonObject& document, double version, const std::optional<QByteArray>& stored)
{
    const QJsonArray recordsReading = layerNames(KeyboardSettings::decode(stored).enabledLayers);
    if (version <= 2) {
        document.insert(u"enabledLayers"_s, recordsReading);
    } else if (version <= 4 && document.value(u"enabledLayers").isArray()) {
        QJsonArray layers = document.value(u"enabledLayers").toArray();
        if (!layers.contains(u"emoji"_s)) {
            if (holdsALayerName(layers))
                layers.append(u"emoji"_s);
            else
                layers = recordsReading;
            document.insert(u"enabledLayers"_s, layers);
        }
    }
    if (version <= 6) {
        QJsonArray layers = document.value(u"enabledLayers").toArray();
        if (!holdsALayerName(layers))
            layers = layerNames(allCases<Layer>());
        if (!layers.contains(u"kanaRomaji"_s)) {
            qsizetype kana = -1;
            for (qsizetype i = 0; i < layers.size() && kana < 0; ++i) {
                if (layers.at(i) == QJsonValue(u"kana"_s))
                    kana = i;
            }
            layers.insert(kana >= 0 ? kana + 1 : layers.size(), u"kanaRomaji"_s);
        }
        document.insert(u"enabledLayers"_s, layers);
    }
}

QJsonObject migratedAligns(const QJsonObject& document, double version)
{
    QJsonObject aligns;
    if (document.contains(u"keyboardAligns"_s)) {
        aligns = document.value(u"keyboardAligns"_s).toObject();
    } else {
        const QJsonValue legacy = document.value(u"keyboardAlign"_s);
        const KeyboardSettings::Align align
            = (legacy.isString() ? fromString<KeyboardSettings::Align>(legacy.toString())
                                 : std::nullopt)
                  .value_or(KeyboardSettings::Align::center);
        for (Layer layer : allCases<Layer>())
            aligns.insert(toString(layer), toString(align));
    }
    if (version <= 4 && !aligns.contains(u"emoji"_s))
        aligns.insert(u"emoji"_s, u"center"_s);
    return aligns;
}

} // namespace

QByteArray KeyboardSettings::updating(std::optional<Layer> newLayer, std::optional<Align> newAlign,
    Layer target, const std::optional<QByteArray>& stored)
{
    QJsonObject document = storedObject(stored).value_or(defaults().toJson());
    const QJsonValue storedVersion = document.value(u"version"_s);
    const double version = storedVersion.isDouble() ? storedVersion.toDouble() : 1;

    migrateEnabledLayers(document, version, stored);
    if (version <= 3) {
        document.insert(u"flickHints"_s, false);
        document.insert(u"extraCustomRow"_s, true);
    }
    document.insert(u"version"_s, currentVersion);
    document.remove(u"tapCalibrationStrength"_s);
    document.remove(u"tapCalibrationDebug"_s);
    if (newLayer)
        document.insert(u"layer"_s, toString(*newLayer));

    QJsonObject aligns = migratedAligns(document, version);
    if (newAlign)
        aligns.insert(toString(target), toString(*newAlign));
    document.insert(u"keyboardAligns"_s, aligns);
    document.remove(u"keyboardAlign"_s);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

QByteArray KeyboardSettings::updating(std::optional<Layer> newLayer, std::optional<Align> newAlign,
    const std::optional<QByteArray>& stored)
{
    return updating(newLayer, newAlign, newLayer.value_or(decode(stored).layer), stored);
}

QByteArray KeyboardSettings::updatingLayer(Layer newLayer, const std::optional<QByteArray>& stored)
{
    return updating(newLayer, std::nullopt, newLayer, stored);
}

} // namespace vocapel
