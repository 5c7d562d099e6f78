#pragma once

namespace vocapel {

// The pages of the main window.
enum class MainPage {
    home,
    fileTranscription,
    history,
    dictionary,
    launcher,
    settings,
    theme,
    releaseNotes,
    update,
};

} // namespace vocapel
