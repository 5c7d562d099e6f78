#include "M4AStreamEncoder.h"

#include "Audio/Encoding/M4AStreamError.h"
#include "Audio/Encoding/MediaModule.h"
#include "Audio/WavChunkReader.h"
#include "Audio/WavEncoder.h"

#include <QtEndian>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>

namespace vocapel {

namespace {

// A running hash of the appended samples (64-bit FNV-1a over 16-bit units), compared with
// the finished recording's at the end.
class SampleHash {
public:
    void add(const char* bytes, qsizetype size)
    {
        for (qsizetype at = 0; at + 1 < size; at += 2) {
            m_value ^= qFromLittleEndian<quint16>(bytes + at);
            m_value *= 0x100000001b3ULL;
        }
    }
    quint64 value() const { return m_value; }

private:
    quint64 m_value = 0xcbf29ce484222325ULL;
};

// The sample bytes of a WAV laid out as the recorder writes it (16 kHz mono 16-bit PCM,
// canonical header); none for anything else.
std::optional<QByteArrayView> recorderSamples(const QByteArray& wav)
{
    const std::optional<WavChunkReader::Layout> layout = WavChunkReader::read(wav);
    if (!layout)
        return std::nullopt;
    // A 16-byte format chunk and data starting at byte 44 leave room for no other chunk: the
    // format is at 12 and the data header at 36, as in the canonical header.
    const WavChunkReader::Format& format = layout->format;
    if (layout->dataOffset != WavEncoder::headerSize || format.chunkSize != 16
        || format.formatTag != 1 || format.channels != 1
        || format.sampleRate != quint32(M4AStreamEncoder::sampleRate) || format.bitsPerSample != 16
        || layout->dataSize % 2 != 0)
        return std::nullopt;
    return QByteArrayView(wav.constData() + layout->dataOffset, layout->dataSize);
}

} // namespace

class M4AStreamEncoder::Worker {
public:
    explicit Worker(qint64 maxSamples)
        : m_maxSamples(maxSamples)
        , m_thread([this] { run(); })
    {
    }

    ~Worker()
    {
        {
            std::lock_guard guard(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void append(const QByteArray& pcm)
    {
        if (pcm.isEmpty())
            return;
        {
            std::lock_guard guard(m_lock);
            if (m_failure || m_finishing)
                return;
            const qint64 samples = pcm.size() / 2;
            if (pcm.size() % 2 != 0)
                failLocked(std::make_exception_ptr(
                    M4AStreamError(M4AStreamError::Kind::notRecorderAudio)));
            else if (m_appendedSamples + samples > m_maxSamples)
                failLocked(std::make_exception_ptr(M4AStreamError(M4AStreamError::Kind::tooLong)));
            else {
                m_queue.push_back(pcm);
                m_queuedSamples += samples;
                m_appendedSamples += samples;
            }
        }
        m_wake.notify_all();
    }

    QByteArray finish(const QByteArray& wav)
    {
        const std::optional<QByteArrayView> samples = recorderSamples(wav);
        {
            std::lock_guard guard(m_lock);
            if (!m_finishing) {
                m_finishing = true;
                const qint64 appendedBytes = 2 * m_appendedSamples;
                if (!m_failure)
                    queueTailLocked(samples, appendedBytes);
            }
        }
        m_wake.notify_all();

        // Read while the worker works through its backlog.
        SampleHash expected;
        if (samples)
            expected.add(samples->data(), samples->size());

        std::unique_lock lock(m_lock);
        m_wake.wait(lock, [this] { return m_done; });
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (m_hash != expected.value())
            throw M4AStreamError(M4AStreamError::Kind::mismatch);
        return m_result;
    }

    qint64 pendingSampleCount() const
    {
        std::lock_guard guard(m_lock);
        return m_queuedSamples;
    }

private:
    // The samples of the finished recording that no chunk brought.
    void queueTailLocked(const std::optional<QByteArrayView>& samples, qint64 appendedBytes)
    {
        if (!samples) {
            failLocked(
                std::make_exception_ptr(M4AStreamError(M4AStreamError::Kind::notRecorderAudio)));
        } else if (samples->size() < appendedBytes) {
            failLocked(std::make_exception_ptr(M4AStreamError(M4AStreamError::Kind::mismatch)));
        } else if (samples->size() > appendedBytes) {
            // Not copied: finish holds `wav` until the worker is done with it.
            const QByteArrayView rest = samples->sliced(appendedBytes);
            const QByteArray tail = QByteArray::fromRawData(rest.data(), rest.size());
            m_queue.push_back(tail);
            m_queuedSamples += tail.size() / 2;
            m_appendedSamples += tail.size() / 2;
        }
    }

    void failLocked(std::exception_ptr failure)
    {
        if (!m_failure)
            m_failure = std::move(failure);
        // What is queued will never be encoded: let it go now.
        m_queue.clear();
        m_queuedSamples = 0;
    }

    void fail(std::exception_ptr failure)
    {
        std::lock_guard guard(m_lock);
        failLocked(std::move(failure));
    }

    bool failed() const
    {
        std::lock_guard guard(m_lock);
        return m_failure != nullptr;
    }

    void run()
    {
        // Set up here, off the thread that creates the encoder: the first recording loads the
        // media module on this thread, while it records, rather than at its stop.
        std::unique_ptr<M4AEncoding> encoding;
        try {
            encoding = MediaModule::codecs().makeM4AEncoding();
        } catch (...) {
            fail(std::current_exception());
        }
        SampleHash hash;
        for (;;) {
            std::deque<QByteArray> batch;
            bool finishing;
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [this] { return m_stopping || m_finishing || !m_queue.empty(); });
                if (m_stopping)
                    return;
                batch.swap(m_queue);
                // The finishing call queues its last samples together with setting the flag.
                finishing = m_finishing;
            }
            qint64 encoded = 0;
            try {
                for (const QByteArray& pcm : batch) {
                    if (m_stopping.load() || failed())
                        break;
                    hash.add(pcm.constData(), pcm.size());
                    encoding->encode(pcm);
                    encoded += pcm.size() / 2;
                }
            } catch (...) {
                fail(std::current_exception());
            }
            batch.clear();
            QByteArray result;
            if (finishing && !failed()) {
                try {
                    result = encoding->finish();
                } catch (...) {
                    fail(std::current_exception());
                }
            }
            {
                std::lock_guard guard(m_lock);
                if (!m_failure)
                    m_queuedSamples -= encoded;
                if (finishing) {
                    m_result = std::move(result);
                    m_hash = hash.value();
                    m_done = true;
                }
            }
            if (finishing) {
                encoding.reset();
                m_wake.notify_all();
                return;
            }
        }
    }

    const qint64 m_maxSamples;

    mutable std::mutex m_lock; // guards the fields below, except m_stopping
    std::condition_variable m_wake;
    std::deque<QByteArray> m_queue;
    qint64 m_queuedSamples = 0;
    qint64 m_appendedSamples = 0;
    bool m_finishing = false;
    std::atomic<bool> m_stopping = false;
    bool m_done = false;
    std::exception_ptr m_failure;
    QByteArray m_result;
    quint64 m_hash = 0;

    std::thread m_thread; // last: starts once every field above is ready
};

M4AStreamEncoder::M4AStreamEncoder(qint64 maxSamples)
    : m_worker(std::make_unique<Worker>(maxSamples))
{
}

M4AStreamEncoder::~M4AStreamEncoder() = default;

void M4AStreamEncoder::append(const QByteArray& pcm)
{
    m_worker->append(pcm);
}

QByteArray M4AStreamEncoder::finish(const QByteArray& wav)
{
    return m_worker->finish(wav);
}

qint64 M4AStreamEncoder::pendingSampleCount() const
{
    return m_worker->pendingSampleCount();
}

} // namespace vocapel
