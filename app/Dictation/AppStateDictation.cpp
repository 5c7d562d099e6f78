// The hand-over of a finished recording to the dictation worker.

#include "State/AppState.h"

#include "Dictation/DictateModelNotePolicy.h"
#include "DictationJob.h"

namespace vocapel {

void AppState::process(const QByteArray& audio, double duration, RecordingMode mode,
    bool forceLiveFallback, std::shared_ptr<M4AStreamEncoder> stream)
{
    busy = true;
    DictationJob::Values values;
    values.token = QUuid::createUuid();
    processingToken = values.token;
    values.audio = audio;
    values.duration = duration;
    values.mode = mode;
    values.forceLiveFallback = forceLiveFallback;
    values.stream = std::move(stream);
    values.editTarget = editTarget;
    values.style = forceLiveFallback
        ? DictateStyle::verbatim
        : DictateStyles::normalized(
            DictateModelNotePolicy::effectiveStyle(m_config.model, m_config.dictateStyle));
    values.historyMode = mode.historyMode(values.style);
    const ModelChoice choice = transcriptionModel(mode, forceLiveFallback);
    values.model = resolvedModelForExecution(choice.modelID, choice.use);
    values.use = choice.use;
    const ModelSelection selection = ModelCatalog::selection(values.model, values.use);
    values.provider = selection.preset ? selection.preset->provider : ModelProvider::gemini;
    values.startedAt = now();
    emit recordingHandedOver(audio, duration, mode, forceLiveFallback);
    std::make_shared<DictationJob>(*this, std::move(values))->run();
}

} // namespace vocapel
