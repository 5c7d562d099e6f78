#include "AudioRetentionPolicy.h"

namespace vocapel {

QString title(AudioRetentionPolicy policy)
{
    switch (policy) {
    case AudioRetentionPolicy::none:
        return QStringLiteral("保持しない");
    case AudioRetentionPolicy::failed:
        return QStringLiteral("失敗したときだけ保持");
    case AudioRetentionPolicy::all:
        return QStringLiteral("すべて保持");
    }
    return {};
}

} // namespace vocapel
