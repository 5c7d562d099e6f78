#pragma once

namespace vocapel {

// Loudness figures of a recording; levels are relative to full scale.
struct AudioLevelMeasurement {
    double peak = 0; // largest |sample| / 32768
    double rms = 0; // root mean square of all normalised samples
    double floorDB = 0; // 20th-percentile loudness of the full 100 ms frames
    double maxDB = 0; // loudness of the loudest full frame
    int activeFrames = 0; // full frames at least 10 dB above floorDB

    bool operator==(const AudioLevelMeasurement&) const = default;
};

} // namespace vocapel
