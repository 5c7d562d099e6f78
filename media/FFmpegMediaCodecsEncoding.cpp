#include "FFmpegMediaCodecs.h"

#include "AacM4AOutput.h"
#include "Audio/Encoding/RecordingAudioWriterError.h"
#include "FFmpegSupport.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vocapel {

namespace {

using namespace FFmpegSupport;

// The samples go to the resampler as they are: little-endian is the machine's order.
static_assert(std::endian::native == std::endian::little);

// The recorder's samples: 16 kHz mono 16-bit.
constexpr int recorderRate = 16000;
constexpr int transferCapacity = 4096;
constexpr int ioBufferSize = 4096;

// The muxer's output, kept in memory; seekable, as the M4A muxer needs to go back and fill
// in sizes.
struct MemoryFile {
    QByteArray bytes;
    qint64 position = 0;

    static int write(void* opaque, uint8_t* data, int size)
    {
        auto* file = static_cast<MemoryFile*>(opaque);
        try {
            const qint64 end = file->position + size;
            if (end > file->bytes.size()) {
                if (end > file->bytes.capacity())
                    file->bytes.reserve(std::max<qint64>(end, 2 * file->bytes.capacity()));
                file->bytes.resize(end);
            }
            std::memcpy(file->bytes.data() + file->position, data, size_t(size));
            file->position = end;
            return size;
        } catch (...) {
            return AVERROR(ENOMEM);
        }
    }

    static int64_t seek(void* opaque, int64_t offset, int whence)
    {
        auto* file = static_cast<MemoryFile*>(opaque);
        qint64 position;
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return file->bytes.size();
        case SEEK_SET:
            position = offset;
            break;
        case SEEK_CUR:
            position = file->position + offset;
            break;
        case SEEK_END:
            position = file->bytes.size() + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        if (position < 0)
            return AVERROR(EINVAL);
        file->position = position;
        return position;
    }
};

struct IOContextFreer {
    void operator()(AVIOContext* context) const
    {
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
};

[[noreturn]] void throwOutput(int code)
{
    throw RecordingAudioWriterError::output(errorText(code));
}

class Encoding final : public M4AEncoding {
public:
    Encoding()
    {
        routeLibraryLog();
        int status = m_output.create(nullptr, "ipod");
        if (status < 0)
            throwOutput(status);
        auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
        if (!buffer)
            throw RecordingAudioWriterError::bufferAllocationFailed();
        m_io.reset(avio_alloc_context(
            buffer, ioBufferSize, 1, &m_file, nullptr, &MemoryFile::write, &MemoryFile::seek));
        if (!m_io) {
            av_free(buffer);
            throw RecordingAudioWriterError::bufferAllocationFailed();
        }
        m_output.format()->pb = m_io.get();
        m_output.format()->flags |= AVFMT_FLAG_CUSTOM_IO;
        const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        status = makeMonoResampler(m_resampler, mono, AV_SAMPLE_FMT_S16, recorderRate,
            AV_SAMPLE_FMT_FLTP, AacM4AOutput::sampleRate);
        if (status < 0)
            throwOutput(status);
        status = m_output.writeHeader();
        if (status < 0)
            throwOutput(status);
        m_transfer = AacM4AOutput::makeFrame(transferCapacity);
        if (!m_transfer || !m_output.allocateBuffers())
            throw RecordingAudioWriterError::bufferAllocationFailed();
    }

    void encode(const QByteArray& pcm) override
    {
        const uint8_t* input[] = {reinterpret_cast<const uint8_t*>(pcm.constData())};
        resample(input, int(pcm.size() / 2));
    }

    QByteArray finish() override
    {
        resample(nullptr, 0);
        m_output.finish();
        avio_flush(m_io.get());
        check(m_io->error);
        return std::move(m_file.bytes);
    }

private:
    // Null input flushes the resampler.
    void resample(const uint8_t* const* input, int count)
    {
        m_output.writeConverted(m_resampler.get(), m_transfer.get(), input, count);
    }

    // The memory file and its I/O context outlive the muxer that writes into them.
    MemoryFile m_file;
    std::unique_ptr<AVIOContext, IOContextFreer> m_io;
    AacM4AOutput m_output;
    ResamplerPtr m_resampler;
    FramePtr m_transfer;
};

} // namespace

std::unique_ptr<M4AEncoding> FFmpegMediaCodecs::makeM4AEncoding()
{
    return std::make_unique<Encoding>();
}

} // namespace vocapel
