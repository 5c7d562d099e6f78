#pragma once

#include "State/AlertPresenting.h"

#include <QString>
#include <functional>
#include <optional>

class QSettings;
class QUrl;

namespace vocapel {

class DataStore;
class KeychainStoreProtocol;
class WorkspaceOpening;

// The alert that asks the user to move the program out of a disk image or a quarantine
// copy.
namespace AppTranslocation {
AlertRequest makeAlert(bool isRunningFromDiskImage);
}

// What the launch checks and asks before it builds the windows. Every alert goes through
// `alerts`.
namespace LaunchGuards {

// Brings the ".env" keys into empty key-store items, then asks a user who has no key at
// all, once per installation, for an OpenAI key. A store that cannot be written shows a
// warning and the launch goes on.
void prepareAPIKey(DataStore& store, KeychainStoreProtocol& geminiKeychain,
    KeychainStoreProtocol& openAIKeychain, QSettings& defaults, AlertPresenting& alerts,
    WorkspaceOpening& workspace);

// The first-run prompt; the key typed (trimmed) after "OK", none after "キャンセル", Esc or
// the close button, or with an empty field. "発行ページを開く" opens the page (or, when no
// browser takes it, shows its address) and asks again.
std::optional<QString> promptForInitialAPIKey(AlertPresenting& alerts, WorkspaceOpening& workspace);

// What the user is told when no browser opened `page`: the address, to open by hand.
QString browserDidNotOpenNotice(const QUrl& page);
// A warning of the program's with `text` and only "OK".
AlertRequest warningAlert(const QString& text);

// The moved-program check: true when the launch goes on, false when the user chose to
// move the program (the home folder has been opened and the program should end).
bool checkMovedApplication(const QString& executablePath, bool volumeIsReadOnly,
    const std::function<void(const QString&)>& log, AlertPresenting& alerts,
    WorkspaceOpening& workspace);

// Whether the volume that holds `path` is mounted read-only; a volume that cannot be
// asked counts as writable.
bool isOnReadOnlyVolume(const QString& path);

// Why pasting cannot send keys here and what to do; there is no setting to open.
AlertRequest accessibilityAlert();

} // namespace LaunchGuards
} // namespace vocapel
