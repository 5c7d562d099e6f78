#include "AppState.h"

namespace vocapel {

// Until files can be transcribed, a request only brings up the file transcription page.
void AppState::transcribeFile(const QUrl& url)
{
    Q_UNUSED(url);
    if (isFileTranscriptionProcessing() || phase().is<AppPhase::Processing>())
        return;
    selectPage(MainPage::fileTranscription);
}

} // namespace vocapel
