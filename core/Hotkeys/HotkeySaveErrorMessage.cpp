#include "HotkeySaveErrorMessage.h"

#include <QStringList>

namespace vocapel::HotkeySaveErrorMessage {

QString text(const QList<HotkeySaveFailure>& failures)
{
    QStringList lines;
    QStringList refused;
    for (const HotkeySaveFailure& failure : failures) {
        const QString item = failure.target.label() + QLatin1Char(' ') + failure.display;
        if (failure.systemName) {
            lines.append(item + QStringLiteral(" はデスクトップの『") + *failure.systemName
                + QStringLiteral("』に割り当て済みです。別のキーにしてください"));
        } else {
            refused.append(item);
        }
    }
    if (!refused.isEmpty()) {
        // The separator's solidus is the full-width U+FF0F.
        lines.append(refused.join(QStringLiteral(" \uFF0F "))
            + QStringLiteral(
                " は使えません。他のアプリかデスクトップが使っています。別のキーにしてください"));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace vocapel::HotkeySaveErrorMessage
