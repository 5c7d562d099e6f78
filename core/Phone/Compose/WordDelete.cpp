#include "Phone/Compose/WordDelete.h"

#include "Foundation/TextSupport.h"

#include <QStringList>

namespace vocapel::WordDelete {

namespace {

bool isSeparator(const QString& character)
{
    static const QStringList separators{QStringLiteral(" "), QStringLiteral("\u3000"),
        QStringLiteral("\n"), QStringLiteral("、"), QStringLiteral("。"), QStringLiteral("！"),
        QStringLiteral("？"), QStringLiteral("!"), QStringLiteral("?"), QStringLiteral(","),
        QStringLiteral(".")};
    return separators.contains(character);
}

} // namespace

int count(QStringView before)
{
    // Only the last characters can take part: look at one more than the most removed.
    QString tail = TextSupport::suffixGraphemes(before, maximumCount + 1);
    if (tail.isEmpty())
        return 0;
    if (isSeparator(TextSupport::suffixGraphemes(tail, 1)))
        return 1;
    int walked = 0;
    while (walked < maximumCount && !tail.isEmpty()) {
        if (isSeparator(TextSupport::suffixGraphemes(tail, 1)))
            break;
        tail = TextSupport::droppingLastGraphemes(tail, 1);
        ++walked;
    }
    return walked;
}

} // namespace vocapel::WordDelete
