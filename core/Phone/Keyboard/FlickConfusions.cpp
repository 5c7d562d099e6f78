#include "Phone/Keyboard/FlickConfusions.h"

#include "Phone/Keyboard/FlickTable.h"

#include <QSet>
#include <optional>

namespace vocapel::FlickConfusions {

namespace {

// The kana key grid, top to bottom and left to right.
const QList<QStringList>& layout()
{
    static const QList<QStringList> grid{
        {QStringLiteral("あ"), QStringLiteral("か"), QStringLiteral("さ")},
        {QStringLiteral("た"), QStringLiteral("な"), QStringLiteral("は")},
        {QStringLiteral("ま"), QStringLiteral("や"), QStringLiteral("ら")},
        {QString::fromUtf16(FlickTable::modifierKey), QStringLiteral("わ"),
            QString::fromUtf16(FlickTable::punctuationKey)},
    };
    return grid;
}

// What a key types in a direction with the default marks; none for the modifier key.
std::optional<QString> characterOf(const QString& key, int direction)
{
    const auto flick = FlickDirection::fromRawValue(direction);
    if (!flick)
        return std::nullopt;
    return FlickTable::character(key, *flick, QStringLiteral("、"), QStringLiteral("。"));
}

} // namespace

QList<std::pair<QString, QString>> pairs(int direction)
{
    if (!FlickDirection::fromRawValue(direction))
        return {};
    QList<std::pair<QString, QString>> result;
    QSet<QString> listed;
    auto add = [&](const QString& first, const QString& second) {
        const auto a = characterOf(first, direction);
        const auto b = characterOf(second, direction);
        if (!a || !b)
            return;
        const QString unordered = *a < *b ? *a + u'\n' + *b : *b + u'\n' + *a;
        if (listed.contains(unordered))
            return;
        listed.insert(unordered);
        result.append({*a, *b});
    };
    const QList<QStringList>& grid = layout();
    for (qsizetype row = 0; row < grid.size(); ++row) {
        for (qsizetype column = 0; column + 1 < grid[row].size(); ++column)
            add(grid[row][column], grid[row][column + 1]);
        if (row + 1 < grid.size()) {
            for (qsizetype column = 0; column < grid[row].size(); ++column)
                add(grid[row][column], grid[row + 1][column]);
        }
    }
    return result;
}

QList<std::pair<QString, QStringList>> centerSlips()
{
    QList<std::pair<QString, QStringList>> result;
    for (const QStringList& row : layout()) {
        for (const QString& key : row) {
            const auto center = characterOf(key, FlickDirection::center);
            if (!center)
                continue;
            QStringList slips;
            for (int direction = FlickDirection::left; direction <= FlickDirection::down;
                 ++direction)
                slips.append(characterOf(key, direction).value_or(QString()));
            result.append({*center, slips});
        }
    }
    return result;
}

} // namespace vocapel::FlickConfusions
