#include "CoreAudioOperationError.h"

#include "Util/TextSupport.h"

namespace vocapel {

QString CoreAudioOperationError::description() const
{
    return m_operation + QStringLiteral("に失敗しました (OSStatus ")
        + TextSupport::formatFixed(m_status, 0) + QLatin1Char(')');
}

} // namespace vocapel
