#include "HotkeyRegistrationTarget.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

quint32 HotkeyRegistrationTarget::carbonID() const
{
    switch (kind) {
    case Kind::dictate:
        return 1;
    case Kind::edit:
        return 2;
    case Kind::custom:
        return quint32(slot) + 3;
    case Kind::filePage:
        return 8;
    case Kind::launcher:
        return 9;
    case Kind::screenshot:
        return 10;
    }
    return 0;
}

QString HotkeyRegistrationTarget::label() const
{
    switch (kind) {
    case Kind::dictate:
        return QStringLiteral("音声入力キー");
    case Kind::edit:
        return QStringLiteral("編集キー");
    case Kind::custom:
        return QStringLiteral("カスタム") + TextSupport::formatFixed(double(slot) + 1, 0);
    case Kind::filePage:
        return QStringLiteral("ファイル起こしを開く");
    case Kind::launcher:
        return QStringLiteral("ランチャーを開く");
    case Kind::screenshot:
        return QStringLiteral("スクリーンショットを撮る");
    }
    return {};
}

HotkeyCaptureTarget HotkeyRegistrationTarget::captureTarget() const
{
    HotkeyCaptureTarget target;
    target.kind = HotkeyCaptureTarget::Kind(int(kind));
    target.slot = slot;
    return target;
}

HotkeyRegistrationTarget HotkeyRegistrationTarget::of(HotkeyCaptureTarget field)
{
    return make(Kind(int(field.kind)), field.slot);
}

std::optional<RecordingMode> HotkeyRegistrationTarget::recordingMode() const
{
    switch (kind) {
    case Kind::dictate:
        return RecordingMode::dictate();
    case Kind::edit:
        return RecordingMode::edit();
    case Kind::custom:
        return RecordingMode::custom(slot);
    case Kind::filePage:
    case Kind::launcher:
    case Kind::screenshot:
        break;
    }
    return std::nullopt;
}

} // namespace vocapel
