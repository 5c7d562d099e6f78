#include "FFmpegMediaCodecs.h"

#include "AacM4AOutput.h"
#include "Audio/Encoding/RecordingAudioWriterError.h"
#include "FFmpegSupport.h"
#include "Foundation/FileSupport.h"
#include "Foundation/UuidText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vocapel {

namespace {

using namespace FFmpegSupport;

constexpr int transferCapacity = 4096;

// Removes the temporary WAV however the conversion ends.
class RemoveOnExit {
public:
    explicit RemoveOnExit(QString path)
        : m_path(std::move(path))
    {
    }
    ~RemoveOnExit() { QFile::remove(m_path); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    QString m_path;
};

[[noreturn]] void throwInput(int code)
{
    throw RecordingAudioWriterError::input(errorText(code));
}

[[noreturn]] void throwOutput(int code)
{
    throw RecordingAudioWriterError::output(errorText(code));
}

// One conversion: the decoded WAV goes through the resampler into the program's AAC encoder
// and M4A muxer, which write the destination file.
class Conversion {
public:
    void openInput(const QString& wavPath)
    {
        int status = FFmpegSupport::openInput(m_input, wavPath, av_find_input_format("wav"));
        if (status < 0)
            throwInput(status);
        status = openAudioDecoder(m_input.get(), m_streamIndex, m_decoder);
        if (status < 0)
            throwInput(status);
    }

    void openOutput(const QString& m4aPath)
    {
        const QByteArray url = fileUrl(m4aPath);
        int status = m_output.create(url.constData(), nullptr);
        if (status < 0)
            throwOutput(status);
        status = makeMonoResampler(m_resampler, m_decoder->ch_layout, m_decoder->sample_fmt,
            m_decoder->sample_rate, AV_SAMPLE_FMT_FLTP, AacM4AOutput::sampleRate);
        if (status < 0)
            throwOutput(status);

        AVFormatContext* output = m_output.format();
        AVDictionary* options = nullptr;
        status = av_dict_set(&options, "protocol_whitelist", "file", 0);
        if (status >= 0)
            status = avio_open2(&output->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, &options);
        av_dict_free(&options);
        if (status < 0)
            throwOutput(status);
        status = m_output.writeHeader();
        if (status < 0)
            throwOutput(status);
    }

    void allocateBuffers()
    {
        m_transfer = AacM4AOutput::makeFrame(transferCapacity);
        m_packet.reset(av_packet_alloc());
        m_decoded.reset(av_frame_alloc());
        if (!m_transfer || !m_packet || !m_decoded || !m_output.allocateBuffers())
            throw RecordingAudioWriterError::bufferAllocationFailed();
    }

    void copy()
    {
        int status;
        while ((status = av_read_frame(m_input.get(), m_packet.get())) >= 0) {
            if (m_packet->stream_index == m_streamIndex)
                decode(m_packet.get());
            av_packet_unref(m_packet.get());
        }
        if (status != AVERROR_EOF)
            throwError(status);
        decode(nullptr);
        resample(nullptr, 0);
        m_output.finish();
        // Closing here rather than in the destructor lets a failing close be reported.
        check(avio_closep(&m_output.format()->pb));
    }

private:
    // A null packet drains the decoder.
    void decode(const AVPacket* packet)
    {
        check(avcodec_send_packet(m_decoder.get(), packet));
        for (;;) {
            const int status = avcodec_receive_frame(m_decoder.get(), m_decoded.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            check(status);
            resample(m_decoded->extended_data, m_decoded->nb_samples);
            av_frame_unref(m_decoded.get());
        }
    }

    // Null input flushes the resampler.
    void resample(const uint8_t* const* input, int count)
    {
        m_output.writeConverted(m_resampler.get(), m_transfer.get(), input, count);
    }

    // Released in reverse order: buffers first, then the output file (closed before the
    // input it was made from).
    InputFormatPtr m_input;
    CodecContextPtr m_decoder;
    int m_streamIndex = -1;
    AacM4AOutput m_output;
    ResamplerPtr m_resampler;
    FramePtr m_transfer;
    FramePtr m_decoded;
    PacketPtr m_packet;
};

} // namespace

void FFmpegMediaCodecs::writeM4A(const QByteArray& wavData, const QUrl& to)
{
    const QString destination = to.toLocalFile();
    const QString wavPath
        = QFileInfo(destination)
              .absoluteDir()
              .filePath(QLatin1Char('.') + UuidText::newUpperCase() + QStringLiteral(".wav"));
    FileSupport::writeAtomically(wavPath, wavData);
    const RemoveOnExit removeWav(wavPath);

    Conversion conversion;
    conversion.openInput(wavPath);
    conversion.openOutput(destination);
    conversion.allocateBuffers();
    conversion.copy();
}

} // namespace vocapel
