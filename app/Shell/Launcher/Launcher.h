#pragma once

#include "State/MainThreadTimer.h"
#include "State/Published.h"

#include "Dictation/RecordingMode.h"
#include "Settings/Launcher/LauncherLayout.h"
#include "Shell/Launcher/LauncherMoveDirection.h"
#include "Shell/Launcher/LauncherTextEdit.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace vocapel {

class AppLogger;
class AppState;
class LauncherLayoutStoring;
class Pasting;
class WorkspaceOpening;

// The launcher panel's state: the layout it shows, whether it is open, its keyboard
// selection, the card just carried out and the last failure to store the layout; running a
// card; the editor's typed text applied after a pause, and the addresses it refused. The
// panel window follows it through launcherOpenRequested and launcherCloseRequested. Main
// thread only.
class Launcher final : public QObject {
    Q_OBJECT

public:
    // Refused addresses by card id.
    using RefusedAddresses = QHash<QString, QString>;

    struct Services {
        // Keeps the layout.
        std::shared_ptr<LauncherLayoutStoring> layouts;
        // A phrase card's clipboard and paste.
        std::shared_ptr<Pasting> paster;
        // An address card's browser and an application card's program.
        std::shared_ptr<WorkspaceOpening> workspace;
        std::shared_ptr<AppLogger> logger;
        // Starts the delayed steps; they die with the launcher.
        Timer timer;
    };

    // The pause of the editor's typed text before it is applied and stored.
    static constexpr std::chrono::milliseconds textEditDelay{500};

    // `state`: the recording the launcher waits for and starts, the configuration (the
    // remembered origin), the pages and the screenshot.
    Launcher(AppState& state, Services services, QObject* parent = nullptr);
    ~Launcher() override;

    // Publishes the stored layout (repaired; the built-in one when none is usable).
    void loadLauncherLayout();

    // ---- Open and close ----
    // Closes an open launcher (the previous application comes back), else opens it.
    void toggleLauncher();
    // Clears the selection and the completed card and asks the windows to show the panel
    // (launcherOpenRequested); while a recording runs or is processed only logs why not.
    void openLauncher();
    // Closes an open launcher and asks the windows to hide its panel
    // (launcherCloseRequested); nothing when it is closed.
    void closeLauncher(bool thenActivatePrevious);

    // ---- The grid ----
    // The card shown in the cell `gridIndex` (row × columns + column); none for an empty
    // cell or an index outside the grid.
    std::optional<LauncherCard> launcherCard(qsizetype gridIndex) const;
    // One cell in `direction`, stopping at the grid's edges; the first move selects the
    // top-left cell.
    void moveLauncherSelection(LauncherMoveDirection direction);
    // Carries out the card: closes the launcher (a copied phrase shows its check mark first)
    // and starts a recording, pastes or copies a phrase, opens an address, an application,
    // the file-transcription page or a screenshot. An unknown kind does nothing.
    void runLauncherCard(const LauncherCard& card);
    // `origin`: the panel's frame origin as it hides; `screens`: the visible frames (both in
    // screen coordinates, y up). Remembered when the configuration asks for it and the panel
    // lies well enough on a screen.
    void saveLauncherOriginIfNeeded(const QPointF& origin, const QList<QRectF>& screens);

    // ---- The editor's changes ----
    // Keeps the latest typed text per card and field and applies them together once no edit
    // has come for `delay`. Returns the field's message, dropping that field's pending text,
    // when the address or phrase is refused. A refused address that is not empty is kept in
    // refusedLauncherAddresses; an accepted or empty one ends it.
    std::optional<QString> scheduleLauncherTextEdit(
        const LauncherTextEdit& edit, std::chrono::nanoseconds delay = textEditDelay);
    // Applies the pending typed text at once (before a structural change, say).
    void flushLauncherTextEdits();
    // Repairs `layout`, publishes it when it differs and stores it; a failure to store shows
    // in launcherSaveError until a store succeeds. Refused addresses of cards that are gone or
    // no longer address cards go.
    void persistLauncherLayout(const LauncherLayout& layout);
    // Forgets the card's refused address (its kind's own parameters replace it).
    void dropRefusedLauncherAddress(const QString& cardID);

    VOCAPEL_PUBLISHED(LauncherLayout, launcherLayout, setLauncherLayout){
        LauncherLayout::defaultLayout()};
    VOCAPEL_PUBLISHED(bool, isLauncherVisible, setIsLauncherVisible){false};
    VOCAPEL_PUBLISHED(std::optional<int>, launcherSelectedIndex, setLauncherSelectedIndex);
    VOCAPEL_PUBLISHED(std::optional<QString>, launcherCompletedCardID, setLauncherCompletedCardID);
    // Set by the panel window once the panel is on screen (its grid scales in).
    VOCAPEL_PUBLISHED_SETTABLE(bool, launcherPresentationVisible, setLauncherPresentationVisible){
        false};
    VOCAPEL_PUBLISHED(std::optional<QString>, launcherSaveError, setLauncherSaveError);
    // Addresses typed for address cards and refused: never applied nor stored, and kept for
    // the run (the editor page is built afresh on every visit) so that the editor shows them
    // again until the user corrects or clears them, changes the card's kind or deletes it.
    VOCAPEL_PUBLISHED(RefusedAddresses, refusedLauncherAddresses, setRefusedLauncherAddresses);

signals:
    // The launcher panel should show `layout`.
    void launcherOpenRequested(const LauncherLayout& layout);
    // The launcher panel should hide; `reactivatePrevious`: the application that was active
    // before it opened becomes active again.
    void launcherCloseRequested(bool reactivatePrevious);

private:
    void log(const QString& line) const;
    bool isDictationUnderWay() const;
    // Runs `step` after `delay` unless the launcher is gone by then.
    void after(std::chrono::milliseconds delay, std::function<void()> step);
    void toggleRecording(RecordingMode mode);
    // The message as the bar's error for 4 s.
    void show(const QString& message);
    void runPhrase(const LauncherCard& card);
    void openAddress(const QString& text);
    void openApplication(const QString& path);
    void schedulePendingLauncherTextEdits(std::chrono::nanoseconds delay);
    void commitPendingLauncherTextEdits();
    void noteAddressEdit(const LauncherTextEdit& edit, bool refused);

    AppState& m_state;
    std::shared_ptr<LauncherLayoutStoring> m_layouts;
    std::shared_ptr<Pasting> m_paster;
    std::shared_ptr<WorkspaceOpening> m_workspace;
    std::shared_ptr<AppLogger> m_logger;
    Timer m_timer;
    // The delayed steps of run cards, by a running number; each removes itself as it runs.
    std::map<quint64, TimerHandle> m_steps;
    quint64 m_nextStep = 0;
    QHash<LauncherTextEditKey, LauncherTextEdit> m_pendingTextEdits;
    // The one wait before the pending text is applied; released to cancel it.
    TimerHandle m_textSaveTask;
};

} // namespace vocapel
