#include "Launcher.h"

#include "Dictation/DictationSession.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

#include "Dictation/Pasting.h"
#include "Foundation/ErrorDescription.h"
#include "Settings/LauncherPositionMode.h"
#include "Shell/Launcher/LauncherGeometry.h"
#include "Shell/Launcher/LauncherPlacement.h"
#include "Shell/MainPage.h"
#include "Shell/Panels/FloatingBarPlacement.h"
#include "Shell/WorkspaceOpening.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <cmath>

namespace vocapel {

using std::chrono::milliseconds;

namespace {

// How long after the launcher closes a card's action starts, so that the previous
// application is active again by then.
constexpr milliseconds recordingDelay{50};
constexpr milliseconds pasteDelay{100};
constexpr milliseconds screenshotDelay{100};
// How long a copied phrase's check mark shows before the launcher closes.
constexpr milliseconds copiedCloseDelay{300};

// A web address the browser can take: parsed whole, with the scheme http or https in any
// letter case.
std::optional<QUrl> webAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

} // namespace

void Launcher::after(milliseconds delay, std::function<void()> step)
{
    const quint64 id = m_nextStep++;
    m_steps[id] = m_timer(delay, [this, id, step = std::move(step)] {
        m_steps.erase(id);
        step();
    });
}

void Launcher::toggleRecording(RecordingMode mode)
{
    // Always the toggle, whatever recording style the hotkeys use: nobody holds a card.
    m_state.dictation().toggleRecording(mode);
}

void Launcher::show(const QString& message)
{
    m_state.dictation().setError(message, std::nullopt, std::nullopt, true);
}

void Launcher::runLauncherCard(const LauncherCard& card)
{
    log(QStringLiteral("launcher: run ") + card.kind.rawValue() + QLatin1Char(' ') + card.label);
    const std::optional<LauncherCardParams>& params = card.params;
    switch (card.kind.fixed()) {
    case LauncherCardKind::dictate:
        closeLauncher(true);
        after(recordingDelay, [this] { toggleRecording(RecordingMode::dictate()); });
        return;
    case LauncherCardKind::edit:
        closeLauncher(true);
        after(recordingDelay, [this] { toggleRecording(RecordingMode::edit()); });
        return;
    case LauncherCardKind::custom: {
        const qint64 slot = params && params->slot ? *params->slot : 1;
        closeLauncher(true);
        after(recordingDelay, [this, slot] {
            // Slots are numbered from 1 on the card, from 0 in the recording mode.
            if (slot >= 1 && slot <= 5)
                toggleRecording(RecordingMode::custom(int(slot - 1)));
        });
        return;
    }
    case LauncherCardKind::filePage:
        closeLauncher(false);
        m_state.shell().selectPage(MainPage::fileTranscription);
        m_state.shell().requestMainWindow();
        return;
    case LauncherCardKind::url:
        closeLauncher(true);
        openAddress(params && params->url ? *params->url : QString());
        return;
    case LauncherCardKind::phrase:
        runPhrase(card);
        return;
    case LauncherCardKind::app:
        closeLauncher(false);
        openApplication(params && params->path ? *params->path : QString());
        return;
    case LauncherCardKind::screenshot:
        closeLauncher(true);
        after(screenshotDelay, [this] { m_state.screenshot().startScreenshot(); });
        return;
    case LauncherCardKind::unknown:
        return;
    }
}

void Launcher::runPhrase(const LauncherCard& card)
{
    const QString text = card.params && card.params->text ? *card.params->text : QString();
    const LauncherPhraseAction action
        = card.params && card.params->action ? *card.params->action : LauncherPhraseAction::copy;
    if (action == LauncherPhraseAction::copy) {
        m_paster->copy(text);
        // The check mark shows until the launcher closes; a launcher closed and opened again
        // meanwhile has cleared it, and this close then leaves the new one open.
        setLauncherCompletedCardID(card.id);
        after(copiedCloseDelay, [this, id = card.id] {
            if (m_launcherCompletedCardID == id)
                closeLauncher(true);
        });
        return;
    }
    // A paste goes to the application the launcher gives the focus back to.
    closeLauncher(true);
    const bool restoreClipboard = action == LauncherPhraseAction::paste;
    after(pasteDelay, [this, text, restoreClipboard] {
        m_paster->paste(
            text, restoreClipboard, [self = QPointer<Launcher>(this)](PasteResult result) {
                if (self && result == PasteResult::copiedOnly)
                    self->show(QStringLiteral("許可が無いため貼り付けできません（コピー済み）"));
            });
    });
}

void Launcher::openAddress(const QString& text)
{
    if (const std::optional<QUrl> url = webAddress(text)) {
        m_workspace->open(*url);
        return;
    }
    log(QStringLiteral("launcher: invalid URL ") + text);
    show(QStringLiteral("⚠ URL が正しくありません"));
}

void Launcher::openApplication(const QString& path)
{
    // The card runs what its owner stored; the opener starts it without a shell.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        m_workspace->openApplication(QUrl::fromLocalFile(path));
        return;
    }
    log(QStringLiteral("launcher: app not found ") + path);
    show(QStringLiteral("⚠ アプリが見つかりません"));
}

void Launcher::saveLauncherOriginIfNeeded(const QPointF& origin, const QList<QRectF>& screens)
{
    const AppConfig& current = m_state.config();
    const QSizeF size = LauncherGeometry::size(m_launcherLayout.columns, m_launcherLayout.rows);
    if (normalized<LauncherPositionMode>(current.launcherPosition) != LauncherPositionMode::remember
        || !std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return;
    if (!LauncherPlacement::liesOnAScreen(origin, size, screens))
        return;
    std::optional<QPointF> saved;
    if (current.launcherOrigin)
        saved = QPointF(current.launcherOrigin->x, current.launcherOrigin->y);
    if (!FloatingBarPlacement::shouldSave(origin, saved))
        return;
    AppConfig config = current;
    config.launcherOrigin = StoredBarOrigin{origin.x(), origin.y()};
    try {
        m_state.store().saveConfig(config);
    } catch (const std::exception& error) {
        log(QStringLiteral("launcher position save FAILED: ") + ErrorDescription::of(error));
        return;
    }
    m_state.setConfig(config);
}

} // namespace vocapel
