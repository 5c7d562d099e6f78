#include "Audio/SystemSoundPlayer.h"

#include "Audio/WavDuration.h"
#include "Settings/SoundCatalog.h"
#include "Shell/AppResources.h"

#include <QFile>
#include <QSoundEffect>

namespace vocapel {

namespace {

std::optional<QUrl> bundledSoundURL(const BundledSound& sound)
{
    const std::optional<QString> path
        = AppResources::file(QStringLiteral("sounds/") + sound.file());
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(*path);
}

// Only the header is needed for the length; the file's size bounds the data it declares.
std::optional<double> fileSeconds(const QUrl& url)
{
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return WavDuration::seconds(file.read(4096), file.size());
}

} // namespace

SystemSoundPlayer::SystemSoundPlayer(QObject* parent)
    : QObject(parent)
    , soundURL(bundledSoundURL)
{
}

SystemSoundPlayer::~SystemSoundPlayer() = default;

std::optional<SystemSoundPlayer::Sound> SystemSoundPlayer::makeSound(
    const QString& name, double volume)
{
    const double normalized = SoundVolumes::normalize(volume);
    if (!(normalized > 0))
        return std::nullopt;
    const std::optional<BundledSound> sound = SoundCatalog::resolve(name);
    if (!sound)
        return std::nullopt;
    const std::optional<QUrl> url = soundURL(*sound);
    if (!url) {
        const QString file = sound->file();
        if (!m_loggedMissingFiles.contains(file)) {
            m_loggedMissingFiles.insert(file);
            log(QStringLiteral("sound: bundled file missing \"") + file + QStringLiteral("\""));
        }
        return std::nullopt;
    }
    const std::optional<double> seconds = fileSeconds(*url);
    if (!seconds)
        return std::nullopt;
    auto* effect = new QSoundEffect(this);
    effect->setSource(*url);
    effect->setVolume(float(normalized));
    return Sound{effect, *seconds};
}

void SystemSoundPlayer::releaseWhenDone(QSoundEffect* effect)
{
    // A destroyed effect stops at once, so it is kept until it has played to its end.
    const auto releaseIfDone = [effect] {
        if (effect->status() == QSoundEffect::Error
            || (effect->status() == QSoundEffect::Ready && !effect->isPlaying()))
            effect->deleteLater();
    };
    connect(effect, &QSoundEffect::playingChanged, effect, releaseIfDone);
    connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
}

double SystemSoundPlayer::play(SoundEvent event)
{
    const std::optional<Sound> sound = makeSound(settings().get(event), volumes().get(event));
    if (!sound)
        return 0;
    releaseWhenDone(sound->effect);
    sound->effect->play();
    return sound->seconds;
}

void SystemSoundPlayer::preview(const QString& name, double volume)
{
    if (m_previewSound) {
        m_previewSound->stop();
        m_previewSound->deleteLater();
    }
    const std::optional<Sound> sound = makeSound(name, volume);
    m_previewSound = sound ? sound->effect : nullptr;
    if (sound) {
        releaseWhenDone(sound->effect);
        sound->effect->play();
    }
}

} // namespace vocapel
