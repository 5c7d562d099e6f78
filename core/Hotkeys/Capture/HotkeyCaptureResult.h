#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"

#include <QString>

namespace vocapel {

// The outcome of the last key event a hotkey capture saw.
struct HotkeyCaptureResult {
    // refused: a key that may not be a hotkey alone was pressed; the capture goes on.
    enum class Kind { captured, canceled, ignored, refused };

    Kind kind = Kind::ignored;
    HotkeyCaptureTarget target; // captured, canceled, refused
    // captured: the new hotkey text; canceled: the field's text before; refused: the text
    // of the key refused
    QString value;

    static HotkeyCaptureResult captured(HotkeyCaptureTarget target, const QString& value)
    {
        return {Kind::captured, target, value};
    }
    static HotkeyCaptureResult canceled(HotkeyCaptureTarget target, const QString& original)
    {
        return {Kind::canceled, target, original};
    }
    static HotkeyCaptureResult ignored() { return {}; }
    static HotkeyCaptureResult refused(HotkeyCaptureTarget target, const QString& value)
    {
        return {Kind::refused, target, value};
    }

    bool operator==(const HotkeyCaptureResult& other) const
    {
        return kind == other.kind
            && (kind == Kind::ignored || (target == other.target && value == other.value));
    }
};

} // namespace vocapel
