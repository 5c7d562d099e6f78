#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"

#include <QString>

namespace vocapel {

// The outcome of the last key event a hotkey capture saw.
struct HotkeyCaptureResult {
    enum class Kind { captured, canceled, ignored };

    Kind kind = Kind::ignored;
    HotkeyCaptureTarget target; // captured, canceled
    QString value; // captured: the new hotkey text; canceled: the field's text before

    static HotkeyCaptureResult captured(HotkeyCaptureTarget target, const QString& value)
    {
        return {Kind::captured, target, value};
    }
    static HotkeyCaptureResult canceled(HotkeyCaptureTarget target, const QString& original)
    {
        return {Kind::canceled, target, original};
    }
    static HotkeyCaptureResult ignored() { return {}; }

    bool operator==(const HotkeyCaptureResult& other) const
    {
        return kind == other.kind
            && (kind == Kind::ignored || (target == other.target && value == other.value));
    }
};

} // namespace vocapel
