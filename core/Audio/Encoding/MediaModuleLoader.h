#pragma once

#include "Audio/Encoding/MediaCodecs.h"

#include <QLibrary>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>

namespace vocapel {

// Loads the media module from the first of its candidate paths that exists, once, and keeps
// it loaded for the rest of the process (objects it made may outlive any caller).
// Thread-safe: a caller that comes while another thread loads waits for that load.
class MediaModuleLoader {
public:
    // The module's file name.
    static constexpr char fileName[] = "vocapel-media.so";
    // The name of the function the module exports: it takes MediaCodecs::interfaceVersion
    // and returns the module's codecs, or null when it was built for another version.
    static constexpr char entryName[] = "vocapel_media_codecs";
    using Entry = MediaCodecs* (*)(int interfaceVersion);

    // `candidates`: absolute paths, most likely first. `log` receives one line per load and
    // per failure.
    explicit MediaModuleLoader(
        QStringList candidates, std::function<void(const QString&)> log = nullptr);
    MediaModuleLoader(const MediaModuleLoader&) = delete;
    MediaModuleLoader& operator=(const MediaModuleLoader&) = delete;

    // The module's codecs, loading it on the first call. Throws MediaModuleError; after a
    // failure the next call tries again (the module may have been put back).
    MediaCodecs& codecs();
    bool isLoaded() const { return m_codecs.load() != nullptr; }

private:
    MediaCodecs& load();

    const QStringList m_candidates;
    const std::function<void(const QString&)> m_log;
    std::mutex m_loading;
    QLibrary m_library;
    std::atomic<MediaCodecs*> m_codecs = nullptr;
};

} // namespace vocapel
