#include "SoundEvent.h"

namespace vocapel {

QString title(SoundEvent event)
{
    switch (event) {
    case SoundEvent::recordStart:
        return QStringLiteral("録音開始");
    case SoundEvent::recordStop:
        return QStringLiteral("録音終了");
    case SoundEvent::done:
        return QStringLiteral("文字起こし完了");
    case SoundEvent::screenshot:
        return QStringLiteral("スクリーンショット");
    case SoundEvent::error:
        return QStringLiteral("エラー");
    }
    return {};
}

QString defaultName(SoundEvent event)
{
    switch (event) {
    case SoundEvent::screenshot:
        return QStringLiteral("shutter");
    case SoundEvent::error:
        return QStringLiteral("buzz2");
    case SoundEvent::recordStart:
    case SoundEvent::recordStop:
    case SoundEvent::done:
        break;
    }
    return {};
}

} // namespace vocapel
