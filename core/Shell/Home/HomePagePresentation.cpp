#include "Shell/Home/HomePagePresentation.h"

#include "Foundation/TextSupport.h"
#include "History/UsageSummary.h"
#include "Hotkeys/Fn/FnHotkeyGuidance.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Settings/AppConfig.h"

namespace vocapel::HomePagePresentation {

namespace {

QString minutes(double seconds)
{
    return TextSupport::formatFixed(seconds / 60, 1) + QStringLiteral(" 分");
}

QString count(qint64 requests)
{
    return QString::number(requests) + QStringLiteral(" 回");
}

// Pasting types keys through XTEST, which only an X11 session offers: there is no
// permission to grant, only another session to choose.
QString xtestAdvice()
{
    return QStringLiteral("ログイン画面で X11（Xorg）のセッションを選んでログインし直すと"
                          "貼り付けできます");
}

} // namespace

QString tagline()
{
    return QStringLiteral("押して、話して、貼り付ける。");
}

QString hotkeyHint(const AppConfig& config)
{
    const QString dictate = HotkeyDisplayText::of(config.hotkey);
    const QString edit = HotkeyDisplayText::of(config.editHotkey);
    const QString launcher = config.launcherHotkey.isEmpty()
        ? QStringLiteral("ランチャー: 設定でキーを割り当てると使えます")
        : QStringLiteral("ランチャー: ") + HotkeyDisplayText::of(config.launcherHotkey)
            + QStringLiteral("（設定で変更）");
    return QStringLiteral("[") + dictate
        + QStringLiteral("] を1回押すと録音開始 → もう一度押すとカーソル位置に貼り付きます\n")
        + QStringLiteral("文字を選択して [") + edit + QStringLiteral("] → 指示を喋る → もう一度 [")
        + edit + QStringLiteral("] で、選択範囲を書き換えます\n") + launcher;
}

std::optional<FnGuidance> fnGuidance(
    const AppConfig& config, bool isAccessibilityTrusted, bool isFnUsageNone)
{
    QList<QString> texts{config.hotkey, config.editHotkey, config.filePageHotkey,
        config.launcherHotkey, config.screenshotHotkey};
    for (const CustomPromptConfig& slot : config.customPrompts)
        texts.append(slot.hotkey);
    if (!FnHotkeyGuidance::hasFn(texts))
        return std::nullopt;
    if (!isAccessibilityTrusted) {
        // No desktop setting turns XTEST on: the advice is the whole notice.
        return FnGuidance{
            QStringLiteral("⚠ fn キーの単独押しには X11 のキー入力（XTEST 拡張）が必要です。"),
            xtestAdvice(), QString()};
    }
    if (!isFnUsageNone) {
        return FnGuidance{QStringLiteral("⚠ fn キーを押すたびに macOS "
                                         "の絵文字や音声入力も開いてしまう設定になっています。"),
            QStringLiteral(
                "システム設定 → キーボード → 「🌐 キーを押して」を「何もしない」にしてください"),
            QStringLiteral("キーボード設定を開く")};
    }
    return std::nullopt;
}

MissingKeyLines missingKeyLines(ModelProvider provider, bool hasAPIKey, bool hasOpenAIKey)
{
    if (provider == ModelProvider::openai) {
        if (hasAPIKey || hasOpenAIKey) {
            return {
                APIKeyMessages::openAIHomeWarningLine1(), APIKeyMessages::homeWarningLine2Prefix()};
        }
        return {APIKeyMessages::homeWarningLine1(),
            APIKeyMessages::homeWarningLine2PrefixRecommended()};
    }
    return {APIKeyMessages::homeWarningLine1(), APIKeyMessages::homeWarningLine2Prefix()};
}

QString accessibilityLine1()
{
    return QStringLiteral(
        "ペーストに使うキー入力（X11 の XTEST 拡張）がこのデスクトップでは使えません。");
}

QString accessibilityLine2()
{
    return xtestAdvice();
}

QString hotkeyFailureLine(const QList<QString>& keyDisplays)
{
    return QStringLiteral("⚠ ホットキー ") + keyDisplays.join(QStringLiteral(" / "))
        + QStringLiteral(" を登録できませんでした。他のアプリかデスクトップが同じキーを使っている"
                         "可能性があります。");
}

QString hotkeyFailureAdvice()
{
    return QStringLiteral("設定 → 機能ごとの設定 の「変更…」を押して、別のキーを押してください");
}

QList<StatTile> statTiles(const UsageSummary& usage)
{
    return {
        {count(usage.todayRequests), QStringLiteral("今日の入力回数")},
        {minutes(usage.todaySeconds), QStringLiteral("今日の録音時間")},
        {count(usage.monthRequests), QStringLiteral("今月の入力回数")},
        {minutes(usage.monthSeconds), QStringLiteral("今月の録音時間")},
    };
}

QString appVersion(const QString& applicationVersion)
{
    return applicationVersion.isEmpty() ? QStringLiteral("-") : applicationVersion;
}

QString versionLine(const QString& applicationVersion)
{
    return QStringLiteral("ボカペル バージョン ") + appVersion(applicationVersion);
}

} // namespace vocapel::HomePagePresentation
