#include "LauncherGeometry.h"

#include <QStringList>
#include <algorithm>

namespace vocapel::LauncherGeometry {
namespace {

constexpr double cardSide = 120;
constexpr double gap = 8;
constexpr double padding = 16;
constexpr double minimumWidth = 432;

double extent(qint64 cells)
{
    return cardSide * double(cells) + 2 * padding + gap * double(std::max<qint64>(cells - 1, 0));
}

const QStringList& keys()
{
    static const QStringList built = [] {
        QStringList list;
        for (char16_t c = u'1'; c <= u'9'; ++c)
            list.append(QString(QChar(c)));
        for (char16_t c = u'A'; c <= u'U'; ++c)
            list.append(QString(QChar(c)));
        return list;
    }();
    return built;
}

} // namespace

QSizeF size(qint64 columns, qint64 rows)
{
    return QSizeF(std::max(minimumWidth, extent(columns)), extent(rows));
}

std::optional<QString> key(qsizetype index)
{
    if (index < 0 || index >= keys().size())
        return std::nullopt;
    return keys().at(index);
}

std::optional<qsizetype> index(QStringView key)
{
    const qsizetype found = keys().indexOf(key.toString().toUpper());
    if (found < 0)
        return std::nullopt;
    return found;
}

} // namespace vocapel::LauncherGeometry
