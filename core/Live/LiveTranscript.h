#pragma once

#include "History/DictionaryEntry.h"
#include "Live/LiveTranscribeEvent.h"

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// The transcript of one live session: confirmed text, the provisional tail, and both with
// the personal dictionary's corrections applied for display. A plain value; its owner
// folds every final and interim event in, in arrival order.
class LiveTranscript {
public:
    explicit LiveTranscript(QString final = {}, QString interim = {},
        std::optional<QString> fallbackNote = std::nullopt, QList<DictionaryEntry> dictionary = {});

    // All confirmed text so far, the pieces concatenated as received.
    QString final;
    // The current provisional text without the confirmed prefix.
    QString interim;
    // Set by the live dictation path when the session failed; shown in the panel.
    std::optional<QString> fallbackNote;
    // Used for the display corrections; fixed at construction.
    QList<DictionaryEntry> dictionary;

    // Computed at construction and by `apply` only: assigning `final` or `interim`
    // directly leaves them as they were until the next event.
    const QString& displayFinal() const { return m_displayFinal; }
    const QString& displayInterim() const { return m_displayInterim; }

    // Folds in a `final` (appended) or `interim` (replaces the tail) event; other events
    // change nothing.
    void apply(const LiveTranscribeEvent& event);
    // The text to paste: the display texts joined and trimmed. A provisional tail that
    // never became final is still delivered.
    QString assembledText() const;

    bool operator==(const LiveTranscript&) const = default;

private:
    QString m_displayFinal;
    QString m_displayInterim;
};

} // namespace vocapel
