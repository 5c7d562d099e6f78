#pragma once

namespace vocapel {

// The forms of the windows that can hold typed input not stored yet, which quitting loses.
// The quit question names them in this order.
enum class UnsavedInput {
    // The history page's correction box, edited since its record was put in.
    historyCorrection,
    // The dictionary page's editor, holding text not added to the dictionary.
    dictionaryEntry,
    // A custom slot's instruction editor, edited and not confirmed with "OK".
    customPrompt,
    // The launcher page's size fields, holding a typed number not confirmed.
    launcherGridSize,
};

inline constexpr UnsavedInput allUnsavedInputs[] = {UnsavedInput::historyCorrection,
    UnsavedInput::dictionaryEntry, UnsavedInput::customPrompt, UnsavedInput::launcherGridSize};

} // namespace vocapel
