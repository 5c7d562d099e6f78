#include "Phone/Gestures/KeyboardSettings.h"

#include "Foundation/DecodingError.h"
#include "Foundation/JsonObjectReader.h"
#include "Foundation/TextSupport.h"
#include "Phone/Gestures/LayerCycle.h"
#include "Settings/ThemeCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace vocapel {

using Layer = KeyboardLayout::Layer;

namespace {

// Every key the record reads, the retired ones among them: none of them is kept as unknown.
const QStringList& knownKeys()
{
    static const QStringList keys{u"version"_s, u"layer"_s, u"keyboardAlign"_s, u"keyboardAligns"_s,
        u"extraCustomRow"_s, u"enabledLayers"_s, u"flickHints"_s, u"flickGuideOnLongPress"_s,
        u"flickGuideOnFlick"_s, u"flickOnly"_s, u"flickCalibration"_s, u"flickSensitivity"_s,
        u"tapCalibration"_s, u"tapCalibrationStrength"_s, u"tapCalibrationDebug"_s,
        u"calibrationOverlay"_s, u"spaceWidth"_s, u"symbolWidth"_s, u"candidateRows"_s,
        u"emojiColumns"_s, u"emojiInCandidates"_s, u"theme"_s, u"appearance"_s,
        u"landscapeKeysLeft"_s, u"comma"_s, u"period"_s, u"keyClick"_s, u"keyboardHeight"_s,
        u"postCommitPrediction"_s, u"haptics"_s, u"useSystemLexicon"_s, u"learning"_s,
        u"llmConvert"_s, u"llmConvertContext"_s, u"llmConvertModel"_s};
    return keys;
}

const QString fullWidthComma = u"，"_s;
const QString fullWidthPeriod = u"．"_s;

// The stored name of a case, when the value is a string naming one.
template <typename E> std::optional<E> named(const QJsonValue& value)
{
    return value.isString() ? fromString<E>(value.toString()) : std::nullopt;
}

template <typename E> void readNamed(const JsonObjectReader& in, const char16_t* key, E& target)
{
    if (const std::optional<E> value = named<E>(in.value(key)))
        target = *value;
}

std::optional<double> storedNumber(const QJsonValue& value)
{
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

QList<Layer> layerNames(const QJsonArray& array)
{
    QList<Layer> layers;
    for (const QJsonValue& element : array) {
        if (const auto layer = named<Layer>(element))
            layers.append(*layer);
    }
    return layers;
}

// Layers added by later versions join lists stored before them.
void migrateEnabledLayers(QList<Layer>& layers, double version)
{
    auto insertAfterKana = [&layers](Layer layer, bool atFrontWithoutKana) {
        const qsizetype kana = layers.indexOf(Layer::kana);
        if (kana >= 0)
            layers.insert(kana + 1, layer);
        else if (atFrontWithoutKana)
            layers.prepend(layer);
        else
            layers.append(layer);
    };
    if (version <= 2 && !layers.contains(Layer::abcFlick))
        insertAfterKana(Layer::abcFlick, true);
    if (version <= 4 && !layers.contains(Layer::emoji))
        layers.append(Layer::emoji);
    if (version <= 6 && !layers.contains(Layer::kanaRomaji))
        insertAfterKana(Layer::kanaRomaji, false);
}

QJsonArray layerArray(const QList<Layer>& layers)
{
    QJsonArray array;
    for (Layer layer : layers)
        array.append(toString(layer));
    return array;
}

} // namespace

ResolvedStyle KeyboardAppearance::style(HostAppearance host, HostAppearance system) const
{
    switch (m_value) {
    case app:
        return host == HostAppearance::dark ? ResolvedStyle::dark
            : host == HostAppearance::light ? ResolvedStyle::light
                                            : ResolvedStyle::unspecified;
    case KeyboardAppearance::system:
        return system == HostAppearance::dark ? ResolvedStyle::dark : ResolvedStyle::light;
    case light:
        return ResolvedStyle::light;
    case dark:
        break;
    }
    return ResolvedStyle::dark;
}

QString KeyboardSettings::Align::iconName() const
{
    switch (m_value) {
    case center:
        break;
    case left:
        return u"keyboard.onehanded.left"_s;
    case right:
        return u"keyboard.onehanded.right"_s;
    }
    return u"keyboard"_s;
}

KeyboardSettings::Align KeyboardSettings::Align::next() const
{
    switch (m_value) {
    case center:
        return left;
    case left:
        return right;
    case right:
        break;
    }
    return center;
}

std::optional<quint32> KeyboardSettings::Haptics::systemSoundID() const
{
    switch (m_value) {
    case off:
        break;
    case light:
        return 1519;
    case medium:
        return 1520;
    case strong:
        return 1521;
    }
    return std::nullopt;
}

const KeyboardSettings& KeyboardSettings::defaults()
{
    static const KeyboardSettings settings;
    return settings;
}

QList<Layer> KeyboardSettings::defaultEnabledLayers()
{
    return allCases<Layer>();
}

QString KeyboardSettings::defaultLLMConvertModel()
{
    return u"gemini-3.5-flash-lite"_s;
}

QMap<Layer, KeyboardSettings::Align> KeyboardSettings::allCentered()
{
    QMap<Layer, Align> aligns;
    for (Layer layer : allCases<Layer>())
        aligns.insert(layer, Align::center);
    return aligns;
}

KeyboardSettings KeyboardSettings::decode(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return defaults();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return defaults();
    return fromJson(document.object());
}

KeyboardSettings KeyboardSettings::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        throw DecodingError(
            DecodingError::Kind::typeMismatch, u"keyboard settings are not a JSON object"_s);
    const QJsonObject object = value.toObject();
    const JsonObjectReader in(object);
    KeyboardSettings s;

    readNamed(in, u"layer", s.layer);

    if (in.has(u"keyboardAligns")) {
        const QJsonObject stored = in.value(u"keyboardAligns").toObject();
        for (Layer layer : allCases<Layer>())
            s.keyboardAligns[layer]
                = named<Align>(stored.value(toString(layer))).value_or(Align::center);
    } else {
        const Align legacy = named<Align>(in.value(u"keyboardAlign")).value_or(Align::center);
        for (Layer layer : allCases<Layer>())
            s.keyboardAligns[layer] = legacy;
    }

    if (in.value(u"enabledLayers").isArray())
        s.enabledLayers = LayerCycle::normalized(layerNames(in.value(u"enabledLayers").toArray()));
    const double version = storedNumber(in.value(u"version")).value_or(1);
    migrateEnabledLayers(s.enabledLayers, version);

    if (version > 3) {
        in.readBool(u"flickHints", s.flickHints);
        in.readBool(u"extraCustomRow", s.extraCustomRow);
    }
    in.readBool(u"flickGuideOnLongPress", s.flickGuideOnLongPress);
    in.readBool(u"flickGuideOnFlick", s.flickGuideOnFlick);
    in.readBool(u"flickOnly", s.flickOnly);
    in.readBool(u"flickCalibration", s.flickCalibration);
    readNamed(in, u"flickSensitivity", s.flickSensitivity);
    in.readBool(u"tapCalibration", s.tapCalibration);
    in.readBool(u"calibrationOverlay", s.calibrationOverlay);
    if (in.value(u"spaceWidth") == QJsonValue(u"half"_s))
        s.spaceWidth = Width::half;
    // Exact comparisons: 2.5 or the text "2" are no row count.
    const std::optional<double> rows = storedNumber(in.value(u"candidateRows"));
    if (rows == 1.0 || rows == 2.0 || rows == 3.0)
        s.candidateRows = int(*rows);
    if (storedNumber(in.value(u"emojiColumns")) == 8.0)
        s.emojiColumns = 8;
    in.readBool(u"emojiInCandidates", s.emojiInCandidates);
    in.readText(u"theme", s.theme);
    s.theme = ThemeCatalog::normalized(s.theme);
    readNamed(in, u"appearance", s.appearance);
    in.readBool(u"landscapeKeysLeft", s.landscapeKeysLeft);
    if (in.value(u"comma") == QJsonValue(fullWidthComma))
        s.comma = fullWidthComma;
    if (in.value(u"period") == QJsonValue(fullWidthPeriod))
        s.period = fullWidthPeriod;
    in.readBool(u"keyClick", s.keyClick);
    readNamed(in, u"keyboardHeight", s.keyboardHeight);
    in.readBool(u"postCommitPrediction", s.postCommitPrediction);
    const QJsonValue haptics = in.value(u"haptics");
    if (haptics.isBool())
        s.haptics = haptics.toBool() ? Haptics::light : Haptics::off;
    else
        readNamed(in, u"haptics", s.haptics);
    in.readBool(u"useSystemLexicon", s.useSystemLexicon);
    readNamed(in, u"learning", s.learning);
    in.readBool(u"llmConvert", s.llmConvert);
    in.readBool(u"llmConvertContext", s.llmConvertContext);
    if (in.value(u"llmConvertModel").isString()) {
        const QString model = TextSupport::trimmed(in.value(u"llmConvertModel").toString());
        if (!model.isEmpty())
            s.llmConvertModel = model;
    }

    const QStringList& known = knownKeys();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()))
            s.unknown.insert(it.key(), it.value());
    }
    return s;
}

QJsonObject KeyboardSettings::toJson() const
{
    QJsonObject out = unknown;
    out.insert(u"version"_s, currentVersion);
    out.insert(u"layer"_s, toString(layer));
    out.remove(u"keyboardAlign"_s);
    QJsonObject aligns;
    for (Layer each : allCases<Layer>())
        aligns.insert(toString(each), toString(align(each)));
    out.insert(u"keyboardAligns"_s, aligns);
    out.insert(u"extraCustomRow"_s, extraCustomRow);
    out.insert(u"enabledLayers"_s, layerArray(LayerCycle::normalized(enabledLayers)));
    out.insert(u"flickHints"_s, flickHints);
    out.insert(u"flickGuideOnLongPress"_s, flickGuideOnLongPress);
    out.insert(u"flickGuideOnFlick"_s, flickGuideOnFlick);
    out.insert(u"flickOnly"_s, flickOnly);
    out.insert(u"flickCalibration"_s, flickCalibration);
    out.insert(u"flickSensitivity"_s, toString(flickSensitivity));
    out.insert(u"tapCalibration"_s, tapCalibration);
    out.insert(u"calibrationOverlay"_s, calibrationOverlay);
    out.insert(u"spaceWidth"_s, toString(spaceWidth));
    out.insert(u"candidateRows"_s, normalizedCandidateRows(candidateRows));
    out.insert(u"emojiColumns"_s, normalizedEmojiColumns(emojiColumns));
    out.insert(u"emojiInCandidates"_s, emojiInCandidates);
    out.insert(u"theme"_s, ThemeCatalog::normalized(theme));
    out.insert(u"appearance"_s, toString(appearance));
    out.insert(u"landscapeKeysLeft"_s, landscapeKeysLeft);
    out.insert(u"comma"_s, comma == fullWidthComma ? fullWidthComma : u"、"_s);
    out.insert(u"period"_s, period == fullWidthPeriod ? fullWidthPeriod : u"。"_s);
    out.insert(u"keyClick"_s, keyClick);
    out.insert(u"keyboardHeight"_s, toString(keyboardHeight));
    out.insert(u"postCommitPrediction"_s, postCommitPrediction);
    out.insert(u"haptics"_s, toString(haptics));
    out.insert(u"useSystemLexicon"_s, useSystemLexicon);
    out.insert(u"learning"_s, toString(learning));
    out.insert(u"llmConvert"_s, llmConvert);
    out.insert(u"llmConvertContext"_s, llmConvertContext);
    out.insert(u"llmConvertModel"_s, llmConvertModel);
    return out;
}

KeyboardSettings::Align KeyboardSettings::align(Layer forLayer) const
{
    return keyboardAligns.value(forLayer, Align::center);
}

bool KeyboardSettings::canDisable(Layer candidate) const
{
    return !enabledLayers.contains(candidate) || enabledLayers.size() > 1;
}

void KeyboardSettings::setEnabled(bool enabled, Layer changed)
{
    if (enabled) {
        if (!enabledLayers.contains(changed))
            enabledLayers.append(changed);
        return;
    }
    if (enabledLayers.contains(changed) && enabledLayers.size() > 1)
        enabledLayers.removeAll(changed);
}

KeyboardSettings KeyboardSettings::updatingLayer(Layer newLayer) const
{
    KeyboardSettings copy = *this;
    copy.layer = newLayer;
    return copy;
}

QString KeyboardSettings::space(Layer forLayer) const
{
    const bool kana = forLayer == Layer::kana || forLayer == Layer::kanaRomaji;
    return kana && spaceWidth == Width::full ? u"\u3000"_s : u" "_s;
}

int KeyboardSettings::normalizedCandidateRows(int rows)
{
    return rows >= 1 && rows <= 3 ? rows : 1;
}

int KeyboardSettings::normalizedEmojiColumns(int columns)
{
    return columns == 8 ? 8 : 10;
}

namespace LearningSetting {

KeyboardSettings::Learning from(bool use, bool learn)
{
    using Learning = KeyboardSettings::Learning;
    if (!use)
        return Learning::off;
    return learn ? Learning::on : Learning::useOnly;
}

Values values(KeyboardSettings::Learning learning)
{
    switch (learning) {
    case KeyboardSettings::Learning::on:
        break;
    case KeyboardSettings::Learning::useOnly:
        return {true, false};
    case KeyboardSettings::Learning::off:
        return {false, true};
    }
    return {true, true};
}

} // namespace LearningSetting

namespace ThemeSticker {

QString next(const std::optional<QString>& after)
{
    return after == u"left"_s ? u"right"_s : u"left"_s;
}

} // namespace ThemeSticker

} // namespace vocapel
