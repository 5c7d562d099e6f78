#include "QuitConfirmation.h"

#include "Hotkeys/Hotkeys.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"

namespace vocapel {

QuitConfirmation::QuitConfirmation(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(&state)
{
}

AlertRequest QuitConfirmation::question()
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = QStringLiteral("ボカペル");
    request.informativeText
        = QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？");
    request.buttons = {QStringLiteral("保存して終了"), QStringLiteral("保存せずに終了"),
        QStringLiteral("キャンセル")};
    return request;
}

void QuitConfirmation::request()
{
    if (m_asking)
        return;
    if (!m_state || !m_state->settings().settingsDraft().hasUnsavedChanges(m_state->config())) {
        emit confirmed();
        return;
    }
    m_asking = true;
    m_state->alerts().ask(
        question(), this, [this](const AlertResponse& response) { answer(response.button); });
}

void QuitConfirmation::answer(int button)
{
    m_asking = false;
    switch (button) {
    case saveAndQuit:
        if (!m_state)
            return;
        // The save waits for no key capture: one still running ends unanswered.
        if (m_state->hotkeys().hotkeyCaptureTarget())
            m_state->hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
        // A failed save has told why; the program stays with the draft.
        if (m_state->settings().save())
            emit confirmed();
        return;
    case quitWithoutSaving:
        emit confirmed();
        return;
    default:
        // "キャンセル", Esc or the window's close button: stay.
        return;
    }
}

} // namespace vocapel
