#pragma once

namespace vocapel {

// How the file-transcription page transcribes a file.
enum class FileTranscriptionMode { standard };

} // namespace vocapel
