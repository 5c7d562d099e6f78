#include "EnvironmentKeyError.h"

namespace vocapel {

QString EnvironmentKeyError::description() const
{
    return QStringLiteral(".env の ") + m_name
        + QStringLiteral(
            " に制御文字が入っているので使えません（キーをコピーし直して書き直してください）");
}

QString EnvironmentKeyError::logLine() const
{
    return QStringLiteral("env key refused: ") + m_name
        + QStringLiteral(" in .env holds a control character");
}

} // namespace vocapel
