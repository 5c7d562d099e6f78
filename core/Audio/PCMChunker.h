#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <span>
#include <vector>

namespace vocapel {

// Cuts a stream of 16 kHz 16-bit samples into 100 ms pieces for live streaming.
struct PCMChunker {
    static constexpr qsizetype samplesPerChunk = 1600;
    static constexpr qsizetype bytesPerChunk = samplesPerChunk * 2;

    // Samples waiting for the next complete chunk (always fewer than samplesPerChunk
    // between calls).
    std::vector<qint16> pending;

    // Adds the samples and returns every complete chunk, in order, each exactly
    // bytesPerChunk bytes of little-endian samples; a shorter remainder stays pending.
    QList<QByteArray> push(std::span<const qint16> samples);
    void reset();
};

} // namespace vocapel
