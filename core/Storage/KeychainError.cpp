#include "KeychainError.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

QString KeychainError::description() const
{
    if (!m_systemMessage.isEmpty())
        return m_systemMessage;
    return QStringLiteral("Keychainエラー (") + TextSupport::formatFixed(m_status, 0)
        + QStringLiteral(")");
}

} // namespace vocapel
