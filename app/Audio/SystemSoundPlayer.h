#pragma once

#include "Audio/SoundPlaying.h"
#include "Settings/BundledSound.h"
#include "Settings/SoundSettings.h"
#include "Settings/SoundVolumes.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSoundEffect>
#include <QUrl>
#include <functional>
#include <optional>

namespace vocapel {

// Plays the bundled sounds through the desktop's sound server. One instance for the run;
// main thread only. A played sound lives until it ends; at most one preview plays.
class SystemSoundPlayer final : public QObject, public SoundPlaying {
    Q_OBJECT

public:
    explicit SystemSoundPlayer(QObject* parent = nullptr);
    ~SystemSoundPlayer() override;

    double play(SoundEvent event) override;
    void preview(const QString& name, double volume) override;

    // The running (or last started) preview, for observers; none when none was made.
    QSoundEffect* previewSound() const { return m_previewSound; }

    // Replaceable: the application state installs its configuration and log here.
    std::function<SoundSettings()> settings = [] { return SoundSettings(); };
    std::function<SoundVolumes()> volumes = [] { return SoundVolumes(); };
    std::function<void(const QString&)> log = [](const QString&) {};
    // The file of a bundled sound: "sounds/<id>.wav" in the resource folder.
    std::function<std::optional<QUrl>(const BundledSound&)> soundURL;

private:
    struct Sound {
        QSoundEffect* effect = nullptr;
        double seconds = 0;
    };
    // A ready-to-start sound, or none (silenced, unknown or missing).
    std::optional<Sound> makeSound(const QString& name, double volume);
    // Deletes the effect once it has played to its end or failed.
    void releaseWhenDone(QSoundEffect* effect);

    QPointer<QSoundEffect> m_previewSound;
    QSet<QString> m_loggedMissingFiles;
};

} // namespace vocapel
