#pragma once

#include "Reports/CrashDetector.h"
#include "Reports/PendingCrashReport.h"
#include "Reports/RunningMarker.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace vocapel {

class AppState;
class HTTPSession;

// Finds the crash of the previous run at launch and sends or drops it as the user's
// crash-report preference says.
namespace CrashReportPrompt {

// The user default holding the file name of the crash log handled last.
inline const QString lastHandledFileKey = QStringLiteral("vocapel.crashReport.lastHandledFile");

// Whether process `pid` still runs: true when signal 0 reaches it, and also when it exists
// but belongs to someone else; false only when there is no such process.
bool isProcessAlive(qint32 pid);

// The program's crash logs in `directory`, in name order: regular files (a link is never
// one) named "Vocapel-….ips", with their modification times. An unreadable folder gives
// none.
QList<CrashDetector::CrashLogCandidate> crashLogs(const QString& directory);

// The crash of the run of `marker`: none without a marker, while its process lives, or
// when no unhandled crash log of that run is in `directory`. Never throws.
std::optional<PendingCrashReport> pending(const std::optional<RunningMarker>& marker,
    const QSettings& defaults, const QString& directory);

// The crash alert's texts.
inline const QString alertMessage = QStringLiteral("前回、ボカペルが予期せず終了しました");
inline const QString alertInformation = QStringLiteral(
    "クラッシュレポートを作者に送信しますか？\n"
    "送るのは発生時刻・アプリのバージョン・OS・クラッシュログ（スタックトレース）・"
    "アプリのログ末尾 200 行です。録音した内容や API キーは含まれません。");
inline const QString sendButton = QStringLiteral("送信する");
inline const QString dontSendButton = QStringLiteral("送信しない");
inline const QString rememberChoice = QStringLiteral("今後は確認せずに、この選択を使う");

// Applies the preference to `report`: "always" sends, "never" drops, "ask" asks in an alert
// (whose check box makes the answer the new preference) and returns without waiting for it;
// the steps below then run with the answer, and not at all when the state is gone by then.
// Without a usable report service in `defaults` nothing is asked or sent, whatever the
// preference, which stays as it is: the crash log is recorded as handled, "[crash-report] not
// sent: no report service is set" is logged (not for "never") and `done` runs at once with
// false.
// The crash log is recorded as handled in `defaults` before anything is sent. A send builds
// the report and uploads it through `session` to the destination in `defaults` on the state's
// job pool, then logs "[crash-report] sent" or "[crash-report] failed(<outcome>)". `done`
// (may be empty) runs at the end with whether an upload was started: at once without an
// alert, in the answer's handler with one.
void handle(const PendingCrashReport& report, AppState& state, std::shared_ptr<QSettings> defaults,
    std::shared_ptr<HTTPSession> session, std::function<void(bool uploadStarted)> done = {});

} // namespace CrashReportPrompt

} // namespace vocapel
