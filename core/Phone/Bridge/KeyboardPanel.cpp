#include "KeyboardPanel.h"

#include "Foundation/TextSupport.h"
#include "Phone/Bridge/SessionPolicy.h"

namespace vocapel::KeyboardPanelReducer {

using namespace Qt::StringLiterals;
using Action = KeyboardPrimaryAction;
using Button = KeyboardPanelModel::Button;

namespace {

// How long the app may stay silent before the keyboard treats the session as gone.
constexpr double heartbeatTimeout = 5;
// Characters of an error shown in the status line.
constexpr qsizetype errorPrefixLength = 60;

const Button startButton{u"🎤 録音開始"_s, Action::startRecording};
const Button openAppButton{u"🎤 録音開始"_s, Action::openApp};
const Button cancelButton{u"✕"_s, Action::cancelRecording};

bool isPending(const KeyboardBridgeState& state, const std::optional<QString>& consumedResultID)
{
    return state.lastResult && consumedResultID != state.lastResult->id;
}

Button insertButton(const BridgeResult& result)
{
    return {requiresReplacementConfirmation(result) ? u"置き換える"_s : u"貼り付け"_s,
        Action::insertPending};
}

// The insert button while a result waits to be inserted.
std::optional<Button> pendingButton(
    const KeyboardBridgeState& state, const std::optional<QString>& consumedResultID)
{
    if (!isPending(state, consumedResultID))
        return std::nullopt;
    return insertButton(*state.lastResult);
}

QString recordingLabel(const QString& mode)
{
    if (mode == u"edit")
        return u"話して直す"_s;
    if (mode == u"custom")
        return u"カスタム音声入力"_s;
    return u"音声入力中"_s;
}

// An error newer than the last result, or any error with a time when there is no result.
bool hasNewerError(const KeyboardBridgeState& state)
{
    if (!state.lastError)
        return false;
    const double errorAt = state.lastErrorAt.value_or(0);
    if (state.lastResult)
        return state.lastResult->createdAt < errorAt;
    return errorAt > 0;
}

} // namespace

KeyboardPanelModel reduce(const KeyboardBridgeState& state, bool hasFullAccess,
    const std::optional<QString>& consumedResultID, const std::optional<QString>& awaitingCommandID,
    bool isVisible, double now)
{
    if (!hasFullAccess) {
        return {u"フルアクセスが必要です。ボカペル本体 → 設定タブ → 設定アプリを開く"_s,
            std::nullopt, {u"フルアクセスを許可する"_s, Action::openSetup}, std::nullopt};
    }
    if (!SessionPolicy::isAlive(state, now, heartbeatTimeout))
        return {{}, std::nullopt, openAppButton, pendingButton(state, consumedResultID)};
    switch (state.phase) {
    case BridgePhase::recording: {
        const double elapsed = state.recordingStartedAt ? now - *state.recordingStartedAt : 0;
        return {u"● "_s + recordingLabel(state.mode) + u' ' + SessionPolicy::durationText(elapsed),
            std::nullopt, {u"■ 停止して文字起こし"_s, Action::stopRecording}, cancelButton};
    }
    case BridgePhase::processing: {
        const QString status = state.mode == u"edit" ? u"直しています…"_s : u"文字起こし中…"_s;
        return {status, std::nullopt, {status, std::nullopt}, cancelButton};
    }
    case BridgePhase::idle:
        break;
    }
    // Less than one longest recording left: renew the session in the app first.
    if (state.sessionEndsAt && *state.sessionEndsAt - now < double(state.maxSeconds))
        return {{}, std::nullopt, openAppButton, pendingButton(state, consumedResultID)};
    if (hasNewerError(state)) {
        return {u"⚠ "_s + TextSupport::prefixGraphemes(*state.lastError, errorPrefixLength),
            std::nullopt, startButton, pendingButton(state, consumedResultID)};
    }
    if (isPending(state, consumedResultID)
        && !shouldAutoInsert(state, consumedResultID, awaitingCommandID, isVisible)) {
        const BridgeResult& result = *state.lastResult;
        return {u"結果あり（%1 文字）"_s.arg(TextSupport::graphemeCount(result.text)), std::nullopt,
            insertButton(result), Button{u"🎤"_s, Action::startRecording}};
    }
    return {{}, std::nullopt, startButton, std::nullopt};
}

bool shouldAutoInsert(const KeyboardBridgeState& state,
    const std::optional<QString>& consumedResultID, const std::optional<QString>& awaitingCommandID,
    bool isVisible)
{
    return state.autoInsert && isVisible && isPending(state, consumedResultID)
        && !requiresReplacementConfirmation(*state.lastResult) && awaitingCommandID
        && state.lastResult->commandID == awaitingCommandID;
}

bool shouldShowRewrite(const KeyboardBridgeState& state, bool hasSelection,
    const std::optional<QString>& consumedResultID, const std::optional<QString>& awaitingCommandID)
{
    return hasSelection && state.phase == BridgePhase::idle && !awaitingCommandID
        && !isPending(state, consumedResultID);
}

bool requiresReplacementConfirmation(const BridgeResult& result)
{
    return result.kind == u"edit" && result.targetCount && *result.targetCount > 500;
}

} // namespace vocapel::KeyboardPanelReducer
