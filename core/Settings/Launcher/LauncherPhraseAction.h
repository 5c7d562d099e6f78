#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// What a phrase card does with its text; stored by its raw value. Any other text, or
// none, reads as copy (normalized).
enum class LauncherPhraseAction { copy, paste, copyAndPaste };

template <> struct RawValues<LauncherPhraseAction> {
    static constexpr std::array<std::pair<LauncherPhraseAction, std::u16string_view>, 3> cases{{
        {LauncherPhraseAction::copy, u"copy"},
        {LauncherPhraseAction::paste, u"paste"},
        {LauncherPhraseAction::copyAndPaste, u"copyAndPaste"},
    }};
    static constexpr LauncherPhraseAction fallback = LauncherPhraseAction::copy;
};

} // namespace vocapel
