#include "MenuBarActions.h"

#include "Shell/Screenshot/Screenshot.h"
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
    state->setSelectedPage(MainPage::fileTranscription);
    state->requestMainWindow();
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
