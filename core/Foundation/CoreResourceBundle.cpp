#include "Foundation/CoreResourceBundle.h"

#include <QFile>

namespace vocapel::CoreResourceBundle {

std::optional<QByteArray> load(const QString& name, const QString& extension)
{
    QFile file(QStringLiteral(":/vocapel/core/") + name + u'.' + extension);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace vocapel::CoreResourceBundle
