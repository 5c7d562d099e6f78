#include "RecordingStartBlockReason.h"

namespace vocapel {

QString message(RecordingStartBlockReason reason)
{
    switch (reason) {
    case RecordingStartBlockReason::missingAPIKey:
        return QStringLiteral("APIキーが未設定です（設定ページで入力してください）");
    }
    return {};
}

} // namespace vocapel
