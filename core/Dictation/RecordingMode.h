#pragma once

#include <QString>
#include <optional>

namespace vocapel {

enum class DictateStyle;

// What a recording is for: plain dictation, a spoken instruction that rewrites the
// selected text, or one of the custom prompt slots (0-based, 0 to 4).
struct RecordingMode {
    enum class Kind { dictate, edit, custom };

    Kind kind = Kind::dictate;
    int slot = 0; // only meaningful for `custom`

    static RecordingMode dictate() { return {Kind::dictate, 0}; }
    static RecordingMode edit() { return {Kind::edit, 0}; }
    static RecordingMode custom(int slot) { return {Kind::custom, slot}; }

    bool isDictate() const { return kind == Kind::dictate; }
    bool isEdit() const { return kind == Kind::edit; }
    bool isCustom() const { return kind == Kind::custom; }

    // "dictate", "edit", or "custom" followed by the slot counted from 1.
    QString logName() const;
    // The mode a history record stores: none for formal dictation and for edits, else
    // "light", "verbatim" or "custom" followed by the slot counted from 1.
    std::optional<QString> historyMode(DictateStyle style) const;
    std::optional<QString> historyMode() const;

    // The slot takes part only for custom modes.
    bool operator==(const RecordingMode& other) const
    {
        return kind == other.kind && (kind != Kind::custom || slot == other.slot);
    }
};

} // namespace vocapel
