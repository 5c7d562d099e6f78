#include "QuitConfirmation.h"

#include "Hotkeys/Hotkeys.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"

namespace vocapel {

QuitConfirmation::QuitConfirmation(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(&state)
{
}

AlertRequest QuitConfirmation::question(bool unsavedSettings, const QStringList& unsavedAddresses)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = QStringLiteral("ボカペル");
    QStringList paragraphs;
    if (unsavedSettings)
        paragraphs.append(
            QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？"));
    if (!unsavedAddresses.isEmpty()) {
        QString addresses = unsavedAddresses.join(u'\n')
            + QStringLiteral("\n終了すると、保存されていない URL は失われます。");
        if (!unsavedSettings)
            addresses += QStringLiteral("終了しますか？");
        paragraphs.append(addresses);
    }
    request.informativeText = paragraphs.join(QStringLiteral("\n\n"));
    if (unsavedSettings)
        request.buttons = {QStringLiteral("保存して終了"), QStringLiteral("保存せずに終了"),
            QStringLiteral("キャンセル")};
    else
        request.buttons = {QStringLiteral("終了"), QStringLiteral("キャンセル")};
    return request;
}

QStringList QuitConfirmation::unsavedAddresses() const
{
    const Launcher& launcher = m_state->launcher();
    return LauncherEditorPresentation::unsavedAddresses(
        launcher.launcherLayout(), launcher.refusedLauncherAddresses());
}

void QuitConfirmation::request()
{
    if (m_asking)
        return;
    if (!m_state) {
        emit confirmed();
        return;
    }
    const bool unsavedSettings
        = m_state->settings().settingsDraft().hasUnsavedChanges(m_state->config());
    const QStringList addresses = unsavedAddresses();
    if (!unsavedSettings && addresses.isEmpty()) {
        emit confirmed();
        return;
    }
    m_asking = true;
    m_offersSave = unsavedSettings;
    m_state->alerts().ask(question(unsavedSettings, addresses), this,
        [this](const AlertResponse& response) { answer(response.button); });
}

void QuitConfirmation::answer(int button)
{
    m_asking = false;
    // Without settings to save the buttons are "終了" and "キャンセル".
    if (!m_offersSave && button >= 0)
        button = button == 0 ? quitWithoutSaving : stay;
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
