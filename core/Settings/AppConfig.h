#pragma once

#include "Settings/CustomPromptConfig.h"
#include "Settings/SoundSettings.h"
#include "Settings/SoundVolumes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// The remembered main-window size ("main_window_size": {"width", "height"}).
struct StoredWindowSize {
    double width = 0;
    double height = 0;
    bool operator==(const StoredWindowSize&) const = default;
};

// A remembered panel origin ("bar_origin", "launcher_origin": {"x", "y"}), in screen
// coordinates with y up.
struct StoredBarOrigin {
    double x = 0;
    double y = 0;
    bool operator==(const StoredBarOrigin&) const = default;
};

// The whole persisted user configuration ("config.json"). A plain value; the member
// initialisers are the defaults. Decoding is tolerant key by key and keeps keys it does
// not know in `unknown`; encoding normalises what decoding normalises, except that
// `audioRetention`, `dictateStyle` and `recordStyle` are written as held.
struct AppConfig {
    bool billingGuidanceDismissed = false;
    // Hotkey texts are kept as written ("shift+cmd+space"); empty means no hotkey.
    QString hotkey = QStringLiteral("shift+cmd+space");
    QString editHotkey = QStringLiteral("shift+opt+space");
    QString filePageHotkey;
    QString launcherHotkey = QStringLiteral("cmd+opt+space");
    SoundSettings sounds;
    SoundVolumes soundVolumes;
    std::optional<StoredWindowSize> mainWindowSize;
    // Whether the main window was maximized ("main_window_maximized", written only when
    // true); mainWindowSize keeps its size when it is not.
    bool mainWindowMaximized = false;
    QString screenshotHotkey = QStringLiteral("cmd+opt+4");
    QString model = QStringLiteral("default");
    QString editModel = QStringLiteral("default");
    QStringList customModels = normalizedCustomModels({});
    QString fileModel = QStringLiteral("default");
    qint64 maxSeconds = 180;
    qint64 sampleRate = 16000; // key "samplerate"
    bool copyToClipboard = true;
    QString audioRetention = QStringLiteral("failed");
    QString dictateStyle = QStringLiteral("formal");
    qint64 freeRequestsPerDay = 250;
    QString crashReportPolicy = QStringLiteral("ask");
    double uiScale = 1.0;
    QString appearance = QStringLiteral("system");
    QString theme = QStringLiteral("paw");
    bool showMainWindowOnStart = true;
    QString inputDevice; // empty: the system default input
    QString recordStyle = QStringLiteral("toggle");
    bool muteWhileRecording = true;
    QString barPosition = QStringLiteral("remember");
    std::optional<StoredBarOrigin> barOrigin;
    QString launcherPosition = QStringLiteral("screen_center");
    std::optional<StoredBarOrigin> launcherOrigin;
    bool screenshotToClipboard = true;
    bool screenshotToDesktop = false;
    QString screenshotFormat = QStringLiteral("png");
    bool screenshotShowEditPopup = true;
    QString screenshotFilenameTemplate = defaultScreenshotFilenameTemplate();
    QList<CustomPromptConfig> customPrompts = CustomPromptConfig::normalized({});
    // Every other key of the stored object ("failure_dialog" among them).
    QJsonObject unknown;

    // Built once, on first use, from any thread.
    static const AppConfig& defaults();

    // Throws DecodingError only when the value is not a JSON object.
    static AppConfig fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // Exactly five model ids: the first five, padded with "default".
    static QStringList normalizedCustomModels(QStringList models);

    // Field by field; sounds and volumes by their effective value per event.
    bool operator==(const AppConfig&) const = default;

private:
    static QString defaultScreenshotFilenameTemplate();
};

} // namespace vocapel
