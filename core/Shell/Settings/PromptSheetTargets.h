#pragma once

#include "Dictation/PromptPreviewBuilder.h"

#include <QString>
#include <QUuid>

namespace vocapel {

// A prompt the settings page shows read-only. Every request gets a new id, so asking again
// always opens a new sheet, built from what is stored at that moment.
struct PromptPreviewTarget {
    QUuid id;
    PromptPreviewKind kind = PromptPreviewKind::edit;
    QString prompt;

    bool operator==(const PromptPreviewTarget& other) const { return id == other.id; }
};

// The custom slot (0 to 4) whose instruction the settings page edits, with the slot's
// prompt in the draft when the editor was opened.
struct CustomPromptEditorTarget {
    int index = 0;
    QString prompt;

    bool operator==(const CustomPromptEditorTarget& other) const { return index == other.index; }
};

} // namespace vocapel
