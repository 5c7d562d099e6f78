#pragma once

#include "Phone/Bridge/KeyboardBridge.h"

#include <QString>
#include <optional>

namespace vocapel {

// What a button of the keyboard's voice panel does.
enum class KeyboardPrimaryAction {
    openApp,
    openSetup,
    startRecording,
    stopRecording,
    cancelRecording,
    // Insert the text of the state's last result.
    insertPending,
};

// The keyboard's voice panel: one status line, a primary and an optional second button.
struct KeyboardPanelModel {
    struct Button {
        QString title;
        // None: shown, but does nothing.
        std::optional<KeyboardPrimaryAction> action;

        bool isEnabled() const { return action.has_value(); }
        bool operator==(const Button&) const = default;
    };

    QString status;
    // Left for the keyboard to fill.
    std::optional<QString> remaining;
    Button primary;
    std::optional<Button> secondary;

    bool operator==(const KeyboardPanelModel&) const = default;
};

// The keyboard's decisions over the published session state and what only the keyboard
// knows: full access, the id of the result it inserted last, the id of the command it
// awaits a result for, and whether it is on screen.
namespace KeyboardPanelReducer {

KeyboardPanelModel reduce(const KeyboardBridgeState& state, bool hasFullAccess,
    const std::optional<QString>& consumedResultID, const std::optional<QString>& awaitingCommandID,
    bool isVisible, double now);
// Insert the last result at once, without a tap.
bool shouldAutoInsert(const KeyboardBridgeState& state,
    const std::optional<QString>& consumedResultID, const std::optional<QString>& awaitingCommandID,
    bool isVisible);
// The keyboard may offer to rewrite the selected text.
bool shouldShowRewrite(const KeyboardBridgeState& state, bool hasSelection,
    const std::optional<QString>& consumedResultID,
    const std::optional<QString>& awaitingCommandID);
// A rewrite of more than 500 characters is only inserted by an explicit tap.
bool requiresReplacementConfirmation(const BridgeResult& result);

} // namespace KeyboardPanelReducer

} // namespace vocapel
