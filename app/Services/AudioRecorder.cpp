#include "AudioRecorder.h"

#include "AudioCaptureEngine.h"
#include "CoreAudioDeviceManager.h"
#include "MumoExceptionCatcher.h"
#include "PcmConverter.h"
#include "Services/AppLogger.h"
#include "Services/InputDeviceListing.h"
#include "Services/InputDeviceSelectionLogic.h"
#include "Services/RecorderError.h"
#include "Util/TextSupport.h"
#include "Util/WavEncoder.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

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
        const QAudioDevice device = CoreAudioDeviceManager::attachedInput(deviceID);
        if (!device.isNull())
            m_engine->setDevice(device);
    } catch (...) {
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

    reset(std::move(converter));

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
    m_samples.clear();
    m_converter.reset();
    m_chunker.reset();
}

RecordedAudio AudioRecorder::stop()
{
    std::lock_guard control(m_controlLock);
    // Reads what the source still holds before stopping it.
    m_engine->stop();
    std::vector<qint16> samples;
    {
        std::lock_guard guard(m_lock);
        samples = m_samples;
        m_converter.reset();
        m_chunker.reset();
    }
    if (samples.empty())
        return {std::nullopt, 0};
    return {WavEncoder::encode(samples, targetRate, 1),
        static_cast<double>(samples.size()) / targetRate};
}

qint64 AudioRecorder::bufferedSampleCount() const
{
    std::lock_guard guard(m_lock);
    return static_cast<qint64>(m_samples.size());
}

void AudioRecorder::reset(std::shared_ptr<PcmConverter> converter)
{
    std::lock_guard guard(m_lock);
    m_samples.clear();
    m_levelSquareSum = 0;
    m_levelSampleCount = 0;
    m_chunker.reset();
    m_converter = std::move(converter);
}

void AudioRecorder::consume(const void* data, qsizetype frames, int sampleRate,
    const LevelCallback& onLevel, const ChunkCallback& onChunk)
{
    std::shared_ptr<PcmConverter> converter;
    {
        std::lock_guard guard(m_lock);
        converter = m_converter;
    }
    if (!converter || frames <= 0 || sampleRate <= 0)
        return;

    const qsizetype capacity = PcmConverter::outputCapacity(sampleRate, frames);
    std::vector<qint16> output(static_cast<size_t>(capacity));
    const qsizetype count = converter->convert(data, frames, output.data(), capacity);
    if (count <= 0)
        return;
    const std::span<const qint16> converted(output.data(), static_cast<size_t>(count));

    QVarLengthArray<float, 8> levels;
    QList<QByteArray> chunks;
    {
        std::lock_guard guard(m_lock);
        m_samples.insert(m_samples.end(), converted.begin(), converted.end());
        for (const qint16 sample : converted) {
            const double normalized = sample / 32768.0;
            m_levelSquareSum += normalized * normalized;
            if (++m_levelSampleCount == samplesPerLevel) {
                const double rms = std::sqrt(m_levelSquareSum / m_levelSampleCount);
                levels.append(static_cast<float>(std::min(rms * 12.0, 1.0)));
                m_levelSquareSum = 0;
                m_levelSampleCount = 0;
            }
        }
        chunks = m_chunker.push(converted);
    }
    if (onLevel) {
        for (const float level : levels)
            onLevel(level);
    }
    if (onChunk) {
        for (const QByteArray& chunk : chunks)
            onChunk(chunk);
    }
}

} // namespace vocapel
