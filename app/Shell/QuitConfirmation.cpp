#include "QuitConfirmation.h"

#include "Hotkeys/Hotkeys.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Screenshot/ScreenshotEditorPresenting.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

namespace vocapel {

QuitConfirmation::QuitConfirmation(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(&state)
{
}

AlertRequest QuitConfirmation::question(
    bool unsavedSettings, const QStringList& unsavedAddresses, const QStringList& unsavedInputs)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = QStringLiteral("ボカペル");
    QStringList paragraphs;
    if (unsavedSettings)
        paragraphs.append(
            QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？"));
    if (!unsavedAddresses.isEmpty())
        paragraphs.append(unsavedAddresses.join(u'\n')
            + QStringLiteral("\n終了すると、保存されていない URL は失われます。"));
    if (!unsavedInputs.isEmpty())
        paragraphs.append(
            unsavedInputs.join(u'\n') + QStringLiteral("\n終了すると失われます。"));
    // Without settings to save, the question is only whether to quit.
    if (!unsavedSettings && !paragraphs.isEmpty())
        paragraphs.last() += QStringLiteral("終了しますか？");
    request.informativeText = paragraphs.join(QStringLiteral("\n\n"));
    if (unsavedSettings)
        request.buttons = {QStringLiteral("保存して終了"), QStringLiteral("保存せずに終了"),
            QStringLiteral("キャンセル")};
    else
        request.buttons = {QStringLiteral("終了"), QStringLiteral("キャンセル")};
    return request;
}

QString QuitConfirmation::editorLine()
{
    return QStringLiteral("「スクリーンショットを編集」の描き込みは、コピーも保存もされていません");
}

QString QuitConfirmation::inputLine(UnsavedInput form)
{
    switch (form) {
    case UnsavedInput::historyCorrection:
        return QStringLiteral("履歴の修正欄で直した文は保存されていません");
    case UnsavedInput::dictionaryEntry:
        return QStringLiteral("辞書の入力欄の内容は追加されていません");
    case UnsavedInput::customPrompt:
        return QStringLiteral("カスタムプロンプトの編集は「OK」で確定されていません");
    case UnsavedInput::launcherGridSize:
        return QStringLiteral("ランチャーの大きさに入力した数は確定されていません");
    }
    return {};
}

QStringList QuitConfirmation::unsavedInputs() const
{
    QStringList lines;
    // Commits a text still being typed in it, as closing the editor does.
    if (ScreenshotEditorPresenting* editor = m_state->screenshot().editor();
        editor && editor->holdsUnexportedMarks())
        lines.append(editorLine());
    for (const UnsavedInput form : m_state->shell().unsavedInputs())
        lines.append(inputLine(form));
    return lines;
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
    // Launcher text typed in the last half second goes where it would have gone anyway; an
    // address refused by it is then named below.
    m_state->launcher().flushLauncherTextEdits();
    const bool unsavedSettings
        = m_state->settings().settingsDraft().hasUnsavedChanges(m_state->config());
    const QStringList addresses = unsavedAddresses();
    const QStringList inputs = unsavedInputs();
    if (!unsavedSettings && addresses.isEmpty() && inputs.isEmpty()) {
        emit confirmed();
        return;
    }
    m_asking = true;
    m_offersSave = unsavedSettings;
    m_state->alerts().ask(question(unsavedSettings, addresses, inputs), this,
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
