#include "SoundCatalog.h"

namespace vocapel::SoundCatalog {

const QList<BundledSound>& bundledSounds()
{
    static const QList<BundledSound> sounds{
        {QStringLiteral("marimba_up"), QStringLiteral("マリンバ")},
        {QStringLiteral("xylo_up"), QStringLiteral("木琴")},
        {QStringLiteral("bell_down"), QStringLiteral("ベル")},
        {QStringLiteral("pluck_down"), QStringLiteral("プラック")},
        {QStringLiteral("chime3"), QStringLiteral("チャイム")},
        {QStringLiteral("jingle"), QStringLiteral("ジングル")},
        {QStringLiteral("shutter"), QStringLiteral("シャッター")},
        {QStringLiteral("buzz2"), QStringLiteral("ブブッ")},
        {QStringLiteral("buzz"), QStringLiteral("ブー")},
        {QStringLiteral("key"), QStringLiteral("キー打鍵")},
        {QStringLiteral("pop"), QStringLiteral("ポップ")},
        {QStringLiteral("piano"), QStringLiteral("ピアノ")},
    };
    return sounds;
}

std::optional<BundledSound> resolve(QStringView id)
{
    for (const BundledSound& sound : bundledSounds()) {
        if (sound.id == id)
            return sound;
    }
    return std::nullopt;
}

} // namespace vocapel::SoundCatalog
