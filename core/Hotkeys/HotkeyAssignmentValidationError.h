#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// Two hotkey fields name the same key.
class HotkeyAssignmentValidationError final : public LocalizedError {
public:
    enum class Kind { duplicate };

    static HotkeyAssignmentValidationError duplicate() { return {}; }

    Kind kind() const { return Kind::duplicate; }
    QString description() const override
    {
        return QStringLiteral("同じキーが複数の項目に割り当てられています");
    }
};

} // namespace vocapel
