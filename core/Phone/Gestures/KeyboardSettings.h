#pragma once

#include "Foundation/RawValueEnum.h"
#include "Phone/Keyboard/KeyboardHeight.h"
#include "Phone/Keyboard/KeyboardLayer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace vocapel {

enum class HostAppearance { unspecified, light, dark };
enum class ResolvedStyle { unspecified, light, dark };

// The keyboard's light or dark setting.
class KeyboardAppearance {
public:
    enum Value { app, system, light, dark };

    constexpr KeyboardAppearance(Value value = app)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }

    // `app` follows the host, `system` the system (light unless it is dark).
    ResolvedStyle style(HostAppearance host, HostAppearance system) const;

private:
    Value m_value;
};

// The phone keyboard's settings ("settings.json"). A plain value: the member initialisers
// are the defaults, and assigning a field runs no logic. Reading is tolerant field by
// field, migrates older documents and keeps unknown keys, which writing puts back.
struct KeyboardSettings {
    using Layer = KeyboardLayout::Layer;

    // One-handed placement of a layer.
    class Align {
    public:
        enum Value { center, left, right };

        constexpr Align(Value value = center)
            : m_value(value)
        {
        }
        constexpr operator Value() const { return m_value; }

        // The system symbol that shows the placement.
        QString iconName() const;
        // center, left, right, center, ...
        Align next() const;

    private:
        Value m_value;
    };

    enum class Width { full, half };
    enum class FlickSensitivity { low, standard, high };

    class Haptics {
    public:
        enum Value { off, light, medium, strong };

        constexpr Haptics(Value value = light)
            : m_value(value)
        {
        }
        constexpr operator Value() const { return m_value; }

        // The system sound played for a key press; none when off.
        std::optional<quint32> systemSoundID() const;

    private:
        Value m_value;
    };

    enum class Learning { on, useOnly, off };

    Layer layer = Layer::kana;
    QMap<Layer, Align> keyboardAligns = allCentered();
    bool extraCustomRow = true;
    QList<Layer> enabledLayers = defaultEnabledLayers();
    bool flickHints = false;
    bool flickGuideOnLongPress = true;
    bool flickGuideOnFlick = true;
    bool flickOnly = true;
    bool flickCalibration = true;
    FlickSensitivity flickSensitivity = FlickSensitivity::standard;
    bool tapCalibration = true;
    bool calibrationOverlay = false;
    Width spaceWidth = Width::full;
    int candidateRows = 1;
    int emojiColumns = 10;
    bool emojiInCandidates = true;
    QString theme = QStringLiteral("paw");
    KeyboardAppearance appearance = KeyboardAppearance::app;
    bool landscapeKeysLeft = false;
    QString comma = QStringLiteral("、");
    QString period = QStringLiteral("。");
    bool keyClick = false;
    KeyboardHeight keyboardHeight = KeyboardHeight::standard;
    bool postCommitPrediction = false;
    Haptics haptics = Haptics::light;
    bool useSystemLexicon = true;
    Learning learning = Learning::on;
    bool llmConvert = false;
    bool llmConvertContext = true;
    QString llmConvertModel = defaultLLMConvertModel();
    // Every stored key the record does not know, written back as it was.
    QJsonObject unknown;

    // The version written into every document.
    static constexpr int currentVersion = 7;

    static const KeyboardSettings& defaults();
    static QList<Layer> defaultEnabledLayers();
    static QString defaultLLMConvertModel();

    // Never fails: no bytes, malformed JSON or a non-object document give the defaults.
    static KeyboardSettings decode(const std::optional<QByteArray>& bytes);
    // Throws DecodingError only when the value is not a JSON object.
    static KeyboardSettings fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // Edit a stored document in place without decoding it into the record: keys the
    // edit does not concern keep their stored values exactly; "version" becomes 7 and
    // the migrated keys are brought up to date. No bytes, or bytes that are no JSON
    // object, start from the defaults document. Returns compact JSON with sorted keys.
    static QByteArray updating(std::optional<Layer> layer, std::optional<Align> align, Layer target,
        const std::optional<QByteArray>& stored);
    // The alignment goes to the given layer, else to the stored current layer.
    static QByteArray updating(std::optional<Layer> layer, std::optional<Align> align,
        const std::optional<QByteArray>& stored);
    static QByteArray updatingLayer(Layer layer, const std::optional<QByteArray>& stored);

    // Center for a layer without an entry.
    Align align(Layer layer) const;
    // False only for the one enabled layer.
    bool canDisable(Layer layer) const;
    // Appends an enabled layer; removes a disabled one unless it is the only one left.
    // `layer` is never touched.
    void setEnabled(bool enabled, Layer layer);
    KeyboardSettings updatingLayer(Layer newLayer) const;
    // The ideographic space on the kana layers with a full-width space, else U+0020.
    QString space(Layer forLayer) const;

    static int normalizedCandidateRows(int rows);
    static int normalizedEmojiColumns(int columns);

    bool operator==(const KeyboardSettings&) const = default;

private:
    static QMap<Layer, Align> allCentered();
};

// The learning mode as the two flags "use what was learned" and "learn".
namespace LearningSetting {

struct Values {
    bool use = true;
    bool learn = true;
    bool operator==(const Values&) const = default;
};

KeyboardSettings::Learning from(bool use, bool learn);
Values values(KeyboardSettings::Learning learning);

} // namespace LearningSetting

namespace ThemeSticker {

// The stickers alternate left, right, left from any start.
QString next(const std::optional<QString>& after);

} // namespace ThemeSticker

template <> struct RawValues<KeyboardSettings::Align> {
    using Align = KeyboardSettings::Align;
    static constexpr std::array<std::pair<Align, std::u16string_view>, 3> cases{{
        {Align::center, u"center"},
        {Align::left, u"left"},
        {Align::right, u"right"},
    }};
};

template <> struct RawValues<KeyboardSettings::Width> {
    using Width = KeyboardSettings::Width;
    static constexpr std::array<std::pair<Width, std::u16string_view>, 2> cases{{
        {Width::full, u"full"},
        {Width::half, u"half"},
    }};
};

template <> struct RawValues<KeyboardSettings::FlickSensitivity> {
    using Sensitivity = KeyboardSettings::FlickSensitivity;
    static constexpr std::array<std::pair<Sensitivity, std::u16string_view>, 3> cases{{
        {Sensitivity::low, u"low"},
        {Sensitivity::standard, u"standard"},
        {Sensitivity::high, u"high"},
    }};
};

template <> struct RawValues<KeyboardSettings::Haptics> {
    using Haptics = KeyboardSettings::Haptics;
    static constexpr std::array<std::pair<Haptics, std::u16string_view>, 4> cases{{
        {Haptics::off, u"off"},
        {Haptics::light, u"light"},
        {Haptics::medium, u"medium"},
        {Haptics::strong, u"strong"},
    }};
};

template <> struct RawValues<KeyboardSettings::Learning> {
    using Learning = KeyboardSettings::Learning;
    static constexpr std::array<std::pair<Learning, std::u16string_view>, 3> cases{{
        {Learning::on, u"on"},
        {Learning::useOnly, u"useOnly"},
        {Learning::off, u"off"},
    }};
};

template <> struct RawValues<KeyboardAppearance> {
    static constexpr std::array<std::pair<KeyboardAppearance, std::u16string_view>, 4> cases{{
        {KeyboardAppearance::app, u"app"},
        {KeyboardAppearance::system, u"system"},
        {KeyboardAppearance::light, u"light"},
        {KeyboardAppearance::dark, u"dark"},
    }};
};

} // namespace vocapel
