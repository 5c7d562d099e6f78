#include "AudioCaptureEngine.h"

#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <cstring>
#include <vector>

namespace vocapel {

namespace {

// How often the source hands over audio. Short, so little is left in the sound
// server's buffers when a recording stops.
constexpr int deliveryIntervalMs = 20;

QString describe(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("入力デバイスを開けませんでした");
    case QAudio::IOError:
        return QStringLiteral("入力デバイスから読み取れませんでした");
    case QAudio::UnderrunError:
        return QStringLiteral("入力デバイスの音声が途切れました");
    case QAudio::FatalError:
        return QStringLiteral("サウンドサーバーに接続できませんでした");
    case QAudio::NoError:
        break;
    }
    return QStringLiteral("入力デバイスを開始できませんでした");
}

} // namespace

struct AudioCaptureEngine::Capture {
    std::unique_ptr<QAudioSource> source;
    QIODevice* io = nullptr; // owned by the source
    QAudioFormat format;
    BufferHandler handler;
    std::vector<char> buffer;
    qsizetype carried = 0; // bytes of an incomplete frame kept for the next read

    // Reads everything the source has ready, in pieces of at most one buffer.
    void drain()
    {
        const qsizetype frameBytes = format.bytesPerFrame();
        if (!io || frameBytes <= 0)
            return;
        for (;;) {
            const qint64 read
                = io->read(buffer.data() + carried, static_cast<qint64>(buffer.size()) - carried);
            if (read <= 0)
                return;
            const qsizetype available = carried + static_cast<qsizetype>(read);
            const qsizetype frames = available / frameBytes;
            if (frames > 0 && handler)
                handler(buffer.data(), frames, format);
            carried = available - frames * frameBytes;
            if (carried > 0)
                std::memmove(buffer.data(), buffer.data() + frames * frameBytes,
                    static_cast<size_t>(carried));
        }
    }
};

AudioCaptureEngine::AudioCaptureEngine()
    : m_worker(
        std::make_unique<WorkerThread>(QStringLiteral("vocapel-capture"), QThread::HighPriority))
{
}

AudioCaptureEngine::~AudioCaptureEngine()
{
    runOnCaptureThread([this] {
        if (m_capture && m_capture->source)
            m_capture->source->stop();
        m_capture.reset();
    });
    m_worker.reset();
}

void AudioCaptureEngine::runOnCaptureThread(const std::function<void()>& work) const
{
    // Work started from the capture thread itself (a handler stopping the capture) runs
    // at once; waiting for the thread there would never end.
    if (m_worker->isCurrent()) {
        work();
        return;
    }
    m_worker->call(work);
}

void AudioCaptureEngine::setDevice(const QAudioDevice& device)
{
    m_device = device;
}

QAudioDevice AudioCaptureEngine::inputDevice() const
{
    return m_device.isNull() ? QMediaDevices::defaultAudioInput() : m_device;
}

std::optional<AudioEngineStartError> AudioCaptureEngine::start(
    const QAudioFormat& format, qsizetype framesPerBuffer, BufferHandler handler)
{
    const QAudioDevice device = inputDevice();
    std::optional<AudioEngineStartError> failure;
    runOnCaptureThread([&] {
        if (m_capture && m_capture->source)
            m_capture->source->stop();
        m_capture.reset();

        auto capture = std::make_unique<Capture>();
        capture->format = format;
        capture->handler = std::move(handler);
        capture->buffer.resize(
            static_cast<size_t>(std::max<qsizetype>(framesPerBuffer, 1) * format.bytesPerFrame()));
        capture->source = std::make_unique<QAudioSource>(device, format);
        capture->source->setBufferSize(format.bytesForDuration(deliveryIntervalMs * 1000));
        capture->io = capture->source->start();
        if (!capture->io || capture->source->error() != QAudio::NoError) {
            failure.emplace(QStringLiteral("QAudioSource"), describe(capture->source->error()));
            capture->source->stop();
            return;
        }
        Capture* raw = capture.get();
        QObject::connect(
            capture->io, &QIODevice::readyRead, m_worker->context(), [raw] { raw->drain(); });
        m_capture = std::move(capture);
    });
    return failure;
}

void AudioCaptureEngine::stop()
{
    runOnCaptureThread([this] {
        if (!m_capture)
            return;
        // QAudioSource::stop() throws away what it has not delivered yet: the last words
        // of the recording. Take it first.
        m_capture->drain();
        if (m_capture->source)
            m_capture->source->stop();
        m_capture.reset();
    });
}

bool AudioCaptureEngine::isRunning() const
{
    bool running = false;
    runOnCaptureThread([&] { running = m_capture != nullptr; });
    return running;
}

} // namespace vocapel
