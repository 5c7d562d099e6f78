#include "AudioOperationError.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

QString AudioOperationError::description() const
{
    return m_operation + QStringLiteral("に失敗しました (OSStatus ")
        + TextSupport::formatFixed(m_status, 0) + QLatin1Char(')');
}

} // namespace vocapel
