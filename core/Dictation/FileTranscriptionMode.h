#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// How the file-transcription page formats a file: with the formal dictation prompt, or
// with one of the custom prompt slots (0-based, 0 to 4). Chosen per run; never stored.
struct FileTranscriptionMode {
    enum class Kind { standard, custom };

    Kind kind = Kind::standard;
    int slot = 0; // only meaningful for `custom`

    static FileTranscriptionMode standard() { return {Kind::standard, 0}; }
    static FileTranscriptionMode custom(int slot) { return {Kind::custom, slot}; }
    // Standard first, then the five custom slots in order.
    static QList<FileTranscriptionMode> allOptions();

    bool isCustom() const { return kind == Kind::custom; }

    // "standard", or "custom" followed by the slot counted from 1.
    QString id() const;
    // The picker's entry: "標準", or "カスタム" followed by the slot counted from 1.
    QString title() const;
    // What the history record stores: none for standard, else the mode a dictation of the
    // same custom slot stores.
    std::optional<QString> historyMode() const;

    bool operator==(const FileTranscriptionMode& other) const
    {
        return kind == other.kind && (kind != Kind::custom || slot == other.slot);
    }
};

} // namespace vocapel
