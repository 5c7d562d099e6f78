#pragma once

#include "Shell/UnsavedInput.h"
#include "State/AlertPresenting.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace vocapel {

class AppState;

// The user's own quit ("ボカペルを終了" in the menus, Ctrl+Q, the sidebar's button): with
// unsaved settings it first asks whether to save them, drop them or stay, without waiting
// for the answer. The same question names what nothing can save on the way out, which
// quitting drops: launcher addresses refused and held for the run, an editor's marks never
// copied or saved, and typed input a form has not stored. A save that fails keeps the
// program running with the draft. The end of the session (SIGTERM, logout) does not come
// here. Main thread only.
class QuitConfirmation final : public QObject {
    Q_OBJECT

public:
    explicit QuitConfirmation(AppState& state, QObject* parent = nullptr);

    // Confirms at once when nothing is unsaved; otherwise asks, unless the question is
    // already open.
    void request();
    bool isAsking() const { return m_asking; }

    // The question's buttons, in order, while settings are unsaved; without them it has
    // "終了" (quitWithoutSaving) and "キャンセル" (stay) alone.
    enum Answer { saveAndQuit = 0, quitWithoutSaving = 1, stay = 2 };
    // `unsavedAddresses`: a line per refused address (LauncherEditorPresentation);
    // `unsavedInputs`: a line per editor or form that would lose what it holds
    // (editorLine, inputLine).
    static AlertRequest question(bool unsavedSettings = true,
        const QStringList& unsavedAddresses = {}, const QStringList& unsavedInputs = {});
    // The line for the screenshot editor holding marks never copied or saved.
    static QString editorLine();
    // The line for a form holding typed input not stored.
    static QString inputLine(UnsavedInput form);

signals:
    // The program may end now.
    void confirmed();

private:
    void answer(int button);
    QStringList unsavedAddresses() const;
    QStringList unsavedInputs() const;

    QPointer<AppState> m_state;
    bool m_asking = false;
    // Whether the open question offers to save the settings.
    bool m_offersSave = false;
};

} // namespace vocapel
