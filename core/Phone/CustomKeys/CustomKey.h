#pragma once

#include "Phone/CustomKeys/CustomKeyAction.h"
#include "Phone/Gestures/KeyboardSettings.h"

#include <QString>

namespace vocapel {

struct PhraseList;

// The face of a custom key: an icon, a text, both, or the face its action gives.
struct CustomKeyDisplay {
    // `defaultFace` is the face derived from the action.
    enum class Kind { icon, text, iconText, defaultFace };

    Kind kind = Kind::defaultFace;
    // `icon` and `iconText`: the icon's name.
    QString icon;
    // `text` and `iconText`.
    QString text;

    static CustomKeyDisplay withIcon(const QString& icon);
    static CustomKeyDisplay withText(const QString& text);
    static CustomKeyDisplay withIconText(const QString& icon, const QString& text);
    static CustomKeyDisplay defaultFace();

    bool operator==(const CustomKeyDisplay& other) const;
};

template <> struct RawValues<CustomKeyDisplay::Kind> {
    using Kind = CustomKeyDisplay::Kind;
    static constexpr std::array<std::pair<Kind, std::u16string_view>, 4> cases{{
        {Kind::defaultFace, u"default"},
        {Kind::icon, u"icon"},
        {Kind::text, u"text"},
        {Kind::iconText, u"iconText"},
    }};
};

struct CustomKey {
    CustomKeyAction action;
    CustomKeyDisplay display;

    // The Japanese name of what the key does, phrases and groups named from the list.
    QString assignmentName(const PhraseList& phrases) const;
    // The face to draw: the stored face, or the one the action gives for the default face.
    // A dictation key always shows the application's icon.
    CustomKeyDisplay resolvedDisplay(
        const PhraseList& phrases, KeyboardSettings::Align align) const;
    // Styling, only for keys with the default face.
    bool usesRewriteIcon() const;
    bool usesAccentBackground() const;
    bool usesDictateCustomIcon() const;

    bool operator==(const CustomKey&) const = default;
};

} // namespace vocapel
