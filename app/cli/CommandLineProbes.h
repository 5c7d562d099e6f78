#pragma once

#include "Storage/DataStore.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace vocapel {
struct CommandLineServices;
}

// The three probe modes of the executable: each prints its results, one line at a time,
// through the services' line writer and never opens a window or touches the history, the
// usage statistics or the recordings. They block their thread until done (network waits
// and sleeps included), so they run on a worker thread.
namespace vocapel::CommandLineProbes {

// Rounds of the quota probe: 3 without "--rounds"; otherwise the number after the first
// "--rounds" (optional sign, decimal digits, 64-bit range) when it is greater than 0;
// none when "--rounds" is last or its value is anything else.
std::optional<qint64> quotaProbeRounds(const QStringList& arguments);

// "--quota-probe": measures the Gemini rate limit of the configured dictation model with
// the key of the keyring only. False for a usage or key error; the outcome of the rounds
// themselves never makes it fail.
bool runQuotaProbe(const QStringList& arguments, DataStore& store, CommandLineServices& services);

// "--live-probe <audio> [--mode SMART|VERBATIM] [--no-vocab]": streams the file to the live
// transcription service and prints every event with its time. False on any failure.
bool runLiveProbe(const QStringList& arguments, DataStore& store, CommandLineServices& services);

// "--file <audio>": transcribes the file with the dictation prompt and the configured file
// model and prints the text. Failures are printed; there is no result. True only when the
// result line was printed.
bool runFileMode(const QString& path, DataStore& store, CommandLineServices& services);

// The media type the file mode sends, by the name's extension in lower case.
QString fileModeMediaType(const QString& path);
// "[ファイルモード] <name> (<whole KiB> KB)".
QString fileModeAnnouncement(const QString& path, qint64 byteCount);

} // namespace vocapel::CommandLineProbes

// The fixed lines the probes print.
namespace vocapel::CommandLineMessages {

// Prefix of every failure line.
inline QString errorPrefix()
{
    return QStringLiteral("[エラー] ");
}
inline QString quotaUsage()
{
    return QStringLiteral("[エラー] 使い方: Vocapel --quota-probe [--rounds N]");
}
inline QString liveUsage()
{
    return QStringLiteral(
        "[エラー] 使い方: Vocapel --live-probe <audio.wav> [--mode SMART|VERBATIM] [--no-vocab]");
}
inline QString quotaMissingKey()
{
    return QStringLiteral("[エラー] APIキーが設定されていません");
}
// The error's description: LocalizedError's own text, the message of any other exception.
// Never a network library's error string, which holds the request URL.
QString description(const std::exception& error);
// The text on one line: every run of white space and line breaks becomes one space, and
// none is left at either end (a provider's pretty-printed error body spans many lines).
QString singleLine(QStringView text);
// "[エラー] " and the error's description on one line.
QString failure(const std::exception& error);
// No Gemini key for the live probe or the file mode; names the key-issue page.
QString geminiMissingKey();
inline QString openAIMissingKey()
{
    return QStringLiteral(
        "[エラー] OpenAI の APIキーがありません（設定ページか .env の OPENAI_API_KEY）");
}

} // namespace vocapel::CommandLineMessages
