#include "LaunchGuards.h"

#include "Foundation/ErrorDescription.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Shell/MovedApplication.h"
#include "Shell/WorkspaceOpening.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"

#include <QDir>
#include <QSettings>
#include <QStorageInfo>
#include <QUrl>

namespace vocapel {

AlertRequest AppTranslocation::makeAlert(bool isRunningFromDiskImage)
{
    AlertRequest alert;
    alert.messageText = QStringLiteral("ボカペルを書き込めるフォルダに移してください");
    alert.informativeText = isRunningFromDiskImage
        ? QStringLiteral("読み取り専用のディスクの中から直接起動しています。"
                         "このままでは設定やアップデートが正しく保存されません。"
                         "ボカペルをホームフォルダの中など書き込めるフォルダにコピーしてから、"
                         "そこから起動し直してください。")
        : QStringLiteral("一時的な場所から起動しているため、"
                         "使っている途中にボカペルが急に終了することがあります。"
                         "ボカペルをホームフォルダの中など書き込めるフォルダにコピーしてから、"
                         "そこから起動し直してください。");
    alert.buttons = {QStringLiteral("ホームフォルダを開いて終了"), QStringLiteral("このまま使う")};
    return alert;
}

namespace LaunchGuards {

namespace {

// A key store's value, trimmed; a read error counts as no key.
std::optional<QString> storedKey(KeychainStoreProtocol& keychain)
{
    try {
        return APIKeyStartupPolicy::normalized(keychain.value());
    } catch (...) {
        return std::nullopt;
    }
}

void showWarning(AlertPresenting& alerts, const QString& text)
{
    alerts.run(warningAlert(text));
}

void store(KeychainStoreProtocol& keychain, const QString& key, AlertPresenting& alerts)
{
    try {
        keychain.set(key);
    } catch (...) {
        showWarning(alerts, ErrorDescription::of(std::current_exception()));
    }
}

// `read` is the store's reader of the provider's ".env" key, asked only when the key store
// holds no key.
void importEnvironmentKey(KeychainStoreProtocol& keychain, DataStore& dataStore,
    std::optional<QString> (DataStore::*read)(), AlertPresenting& alerts)
{
    if (storedKey(keychain))
        return;
    std::optional<QString> environmentKey;
    try {
        environmentKey = (dataStore.*read)();
    } catch (const EnvironmentKeyError& error) {
        // The line is there but unusable: say so rather than act as if it were missing.
        dataStore.logger()->log(error.logLine());
        showWarning(alerts, error.description());
        return;
    }
    if (const std::optional<QString> key = APIKeyStartupPolicy::normalized(environmentKey))
        store(keychain, *key, alerts);
}

} // namespace

void prepareAPIKey(DataStore& dataStore, KeychainStoreProtocol& geminiKeychain,
    KeychainStoreProtocol& openAIKeychain, QSettings& defaults, AlertPresenting& alerts,
    WorkspaceOpening& workspace)
{
    importEnvironmentKey(geminiKeychain, dataStore, &DataStore::environmentAPIKey, alerts);
    importEnvironmentKey(openAIKeychain, dataStore, &DataStore::environmentOpenAIAPIKey, alerts);

    const bool hasGemini = storedKey(geminiKeychain).has_value();
    const bool hasOpenAI = storedKey(openAIKeychain).has_value();
    const QString flag = APIKeyStartupPolicy::promptShownDefaultsKey();
    if (!APIKeyStartupPolicy::shouldPromptForInitialKey(
            hasGemini, hasOpenAI, defaults.value(flag, false).toBool()))
        return;
    // Set first, so that whatever happens in the prompt it is never shown again.
    defaults.setValue(flag, true);
    defaults.sync();
    if (const std::optional<QString> key = promptForInitialAPIKey(alerts, workspace))
        store(openAIKeychain, *key, alerts);
}

std::optional<QString> promptForInitialAPIKey(AlertPresenting& alerts, WorkspaceOpening& workspace)
{
    AlertRequest alert;
    alert.messageText = QStringLiteral("初回セットアップ：OpenAI APIキーを貼り付けてください");
    alert.informativeText = QStringLiteral("1. ブラウザで ") + APIKeyLinks::openAIIssuePageDisplay()
        + QStringLiteral(" を開く\n2. 「Create new secret key」を押してコピー\n"
                         "3. 下の欄に貼り付けてOKを押す\n"
                         "（Gemini のキーを使いたい場合はキャンセルして、設定ページの「API "
                         "キー」から入力できます）");
    alert.secureFieldSize = QSize(400, 24);
    alert.buttons
        = {QStringLiteral("OK"), QStringLiteral("キャンセル"), QStringLiteral("発行ページを開く")};
    QString typed;
    for (;;) {
        alert.initialFieldText = typed;
        const AlertResponse response = alerts.run(alert);
        typed = response.fieldText;
        if (response.button == 2) {
            const QUrl page = APIKeyLinks::openAIIssuePageURL();
            // With no browser to take it the user still gets the address, to open by hand.
            if (!workspace.open(page))
                showWarning(alerts, browserDidNotOpenNotice(page));
            continue;
        }
        if (response.button == 0)
            return APIKeyStartupPolicy::normalized(typed);
        return std::nullopt;
    }
}

AlertRequest warningAlert(const QString& text)
{
    AlertRequest alert;
    alert.style = AlertRequest::Style::warning;
    alert.messageText = QStringLiteral("ボカペル");
    alert.informativeText = text;
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

QString browserDidNotOpenNotice(const QUrl& page)
{
    return QStringLiteral("ブラウザを開けませんでした。次のアドレスをブラウザで開いてください"
                          "（選択してコピーできます）:\n")
        + page.toString();
}

bool checkMovedApplication(const QString& executablePath, bool volumeIsReadOnly,
    const std::function<void(const QString&)>& log, AlertPresenting& alerts,
    WorkspaceOpening& workspace)
{
    const std::optional<MovedApplication::Place> place
        = MovedApplication::place(executablePath, volumeIsReadOnly);
    if (!place)
        return true;
    if (log)
        log(MovedApplication::logLine(*place, executablePath));
    const AlertResponse response
        = alerts.run(AppTranslocation::makeAlert(*place == MovedApplication::Place::diskImage));
    if (response.button != 0)
        return true;
    workspace.open(QUrl::fromLocalFile(QDir::homePath()));
    return false;
}

bool isOnReadOnlyVolume(const QString& path)
{
    const QStorageInfo volume(path);
    return volume.isValid() && volume.isReadOnly();
}

AlertRequest accessibilityAlert()
{
    AlertRequest alert;
    alert.messageText = QStringLiteral("ボカペル");
    // Pasting types the paste keys through the X server's XTEST extension; there is no
    // permission to grant, only a session that offers it.
    alert.informativeText = QStringLiteral(
        "貼り付けに使うキー入力（X11 の XTEST 拡張）がこのデスクトップでは使えません。"
        "ログイン画面で X11（Xorg）のセッションを選んでログインし直すと貼り付けできます\n\n"
        "それまでは、文字起こしの結果はクリップボードにコピーされます。"
        "Ctrl+V で貼り付けてください");
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

} // namespace LaunchGuards
} // namespace vocapel
