#include "MenuBarActions.h"

#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

namespace vocapel {

MenuBarFileTranscriptionAction::MenuBarFileTranscriptionAction(AppState& state, QObject* parent)
    : QObject(parent)
    , state(&state)
{
}

void MenuBarFileTranscriptionAction::showFileTranscription()
{
    if (!state)
        return;
    state->shell().selectPage(MainPage::fileTranscription);
    state->shell().requestMainWindow();
}

MenuBarScreenshotAction::MenuBarScreenshotAction(AppState& state, QObject* parent)
    : QObject(parent)
    , state(&state)
{
}

void MenuBarScreenshotAction::startScreenshot()
{
    if (state)
        state->screenshot().startScreenshot();
}

} // namespace vocapel
