#include "AudioRecorder.h"

#include "Audio/InputDeviceListing.h"
#include "Audio/InputDeviceSelectionLogic.h"
#include "Audio/RecorderError.h"
#include "AudioCaptureEngine.h"
#include "AudioDeviceManager.h"
#include "Foundation/TextSupport.h"
#include "PcmConverter.h"
#include "Reports/MumoExceptionCatcher.h"
#include "Storage/AppLogger.h"

namespace vocapel {

AudioRecorder::AudioRecorder(InputDeviceListing& inputDevices, AppLogger& logger, Options options)
    : m_inputDevices(inputDevices)
    , m_logger(&logger)
    , m_options(options)
    , m_engine(std::make_unique<AudioCaptureEngine>())
{
}

AudioRecorder::AudioRecorder(InputDeviceListing& inputDevices, Options options)
    : m_inputDevices(inputDevices)
    , m_logger(nullptr)
    , m_options(options)
    , m_engine(std::make_unique<AudioCaptureEngine>())
{
}

AudioRecorder::~AudioRecorder()
{
    // The capture thread calls into this object: end it before anything else goes.
    m_engine.reset();
}

void AudioRecorder::log(const QString& message) const
{
    if (m_logger)
        m_logger->log(message);
}

void AudioRecorder::start(
    const QString& inputDeviceUID, LevelCallback onLevel, ChunkCallback onChunk)
{
    std::lock_guard control(m_controlLock);

    // The sound servers of a Linux desktop ask no microphone permission: access is
    // granted.

    // The requested device, else the default. When the devices cannot be listed the
    // engine keeps the device it has.
    try {
        const quint32 deviceID
            = InputDeviceSelectionLogic::effectiveDeviceID(inputDeviceUID, m_inputDevices);
        const QAudioDevice device = AudioDeviceManager::attachedInput(deviceID);
        if (!device.isNull())
            m_engine->setDevice(device);
    } catch (...) {
        // Deliberately dropped: the capture keeps the device it has, and the
        // "input format" line below names the device that was asked for.
    }

    const QAudioDevice device = m_engine->inputDevice();
    const QAudioFormat hardware = device.preferredFormat();
    log(QStringLiteral("recorder: input format ")
        + TextSupport::formatFixed(hardware.sampleRate(), 1) + QStringLiteral("Hz ")
        + TextSupport::formatFixed(hardware.channelCount(), 0) + QStringLiteral("ch device=")
        + (inputDeviceUID.isEmpty() ? QStringLiteral("default") : inputDeviceUID));
    if (hardware.sampleRate() <= 0 || hardware.channelCount() == 0)
        throw RecorderError::formatUnavailable();

    QAudioFormat captureFormat = PcmConverter::targetFormat();
    if (m_options.convertFromDeviceFormat || !device.isFormatSupported(captureFormat))
        captureFormat = hardware;
    std::shared_ptr<PcmConverter> converter = PcmConverter::create(captureFormat);
    if (!converter)
        throw RecorderError::converterUnavailable();

    {
        std::lock_guard guard(m_lock);
        m_buffer.start(std::move(converter));
    }

    std::optional<AudioEngineStartError> startError;
    const std::optional<MumoNativeError> exception = MumoExceptionCatcher::tryBlock([&] {
        m_engine->stop();
        startError = m_engine->start(captureFormat, framesPerBuffer,
            [this, onLevel = std::move(onLevel), onChunk = std::move(onChunk)](
                const char* data, qsizetype frames, const QAudioFormat& format) {
                consume(data, frames, format.sampleRate(), onLevel, onChunk);
            });
    });
    if (exception) {
        const QString name = exception->name.isEmpty()
            ? QString::fromLatin1(MumoNativeError::domain)
            : exception->name;
        log(QStringLiteral("recorder: start FAILED: ") + name + QStringLiteral(": ")
            + exception->reason);
        cleanUpFailedStart();
        throw RecorderError::audioEngineException(exception->reason);
    }
    if (startError) {
        log(QStringLiteral("recorder: start FAILED: ") + startError->domain() + QStringLiteral(": ")
            + startError->description());
        cleanUpFailedStart();
        throw *startError;
    }
}

void AudioRecorder::cleanUpFailedStart()
{
    MumoExceptionCatcher::tryBlock([this] { m_engine->stop(); });
    m_engine = std::make_unique<AudioCaptureEngine>();
    std::lock_guard guard(m_lock);
    m_buffer = RecordingBuffer();
}

RecordedAudio AudioRecorder::stop()
{
    std::lock_guard control(m_controlLock);
    // Reads what the source still holds before stopping it.
    m_engine->stop();
    std::lock_guard guard(m_lock);
    return m_buffer.finish();
}

qint64 AudioRecorder::bufferedSampleCount() const
{
    std::lock_guard guard(m_lock);
    return m_buffer.sampleCount();
}

void AudioRecorder::consume(const void* data, qsizetype frames, int sampleRate,
    const LevelCallback& onLevel, const ChunkCallback& onChunk)
{
    RecordingBuffer::Progress progress;
    {
        std::lock_guard guard(m_lock);
        progress = m_buffer.append(data, frames, sampleRate);
    }
    if (onLevel) {
        for (const float level : progress.levels)
            onLevel(level);
    }
    if (onChunk) {
        for (const QByteArray& chunk : progress.chunks)
            onChunk(chunk);
    }
}

} // namespace vocapel
