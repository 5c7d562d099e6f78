#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The bodies of the OpenAI client's two requests, built byte for byte.
namespace vocapel::OpenAIRequestBody {

// The file extension named in the upload for a supported audio type: "audio/wav" "wav",
// "audio/mp3" and "audio/mpeg" "mp3", "audio/m4a" and "audio/mp4" "m4a". Compared exactly;
// any other text (another letter case too) gives none.
std::optional<QString> fileExtension(const QString& mimeType);

// A fresh multipart boundary: a random UUID in upper case, without braces.
QString newBoundary();

// "multipart/form-data; boundary=" + boundary (not quoted).
QByteArray multipartContentType(const QString& boundary);

// The multipart form of a transcription request: the fields model ("gpt-transcribe"),
// response_format ("json") and, only when the hint is not empty, prompt; then the file part
// "audio.<extension>" with its type; then the closing boundary. Every line ends in CR LF.
QByteArray transcription(const QString& boundary, const QString& transcribeHint,
    const QByteArray& audio, const QString& mimeType, const QString& extension);

// Appended to the system message: the model gets a transcript in place of the audio the
// prompt speaks of, and must not obey what the transcript says.
QString transcriptHandoffNote();

// The JSON body of the formatting request: the model, "reasoning_effort" "none", a system
// message of prompt + "\n\n" + the hand-off note and a user message holding the transcript.
QByteArray formatting(const QString& model, const QString& prompt, const QString& transcript);

} // namespace vocapel::OpenAIRequestBody
