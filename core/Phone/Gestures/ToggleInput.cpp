#include "Phone/Gestures/ToggleInput.h"

#include "Foundation/TextSupport.h"
#include "Phone/Keyboard/FlickTable.h"

namespace vocapel {

namespace {

// The landscape alias of the punctuation key is the same key.
QString canonicalKey(QStringView key)
{
    return FlickTable::isPunctuationKey(key) ? QString::fromUtf16(FlickTable::punctuationKey)
                                             : key.toString();
}

QString composed(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C);
}

} // namespace

void ToggleInput::reset()
{
    previousKey.reset();
    previousTime.reset();
}

std::optional<QString> ToggleInput::next(
    QStringView after, QStringView key, const QString& comma, const QString& period)
{
    QStringList cycle;
    for (FlickDirection direction : FlickDirection::allCases()) {
        const auto text = FlickTable::character(key, direction, comma, period);
        if (text && !text->isEmpty())
            cycle.append(composed(TextSupport::prefixGraphemes(*text, 1)));
    }
    const qsizetype position = cycle.indexOf(composed(after));
    if (position < 0)
        return std::nullopt;
    return cycle[(position + 1) % cycle.size()];
}

std::optional<QString> ToggleInput::replacement(const QString& key,
    const std::optional<QString>& last, double at, double window, bool flickOnly,
    FlickDirection direction, bool longPressed, const QString& comma, const QString& period)
{
    const QString tapped = canonicalKey(key);
    if (flickOnly || direction != FlickDirection::center || longPressed
        || !FlickTable::rows().contains(tapped)) {
        reset();
        return std::nullopt;
    }
    std::optional<QString> answer;
    // A clock that went backwards starts a new sequence.
    if (previousKey && canonicalKey(*previousKey) == tapped && previousTime && at >= *previousTime
        && at - *previousTime <= window && last)
        answer = next(*last, tapped, comma, period);
    previousKey = key;
    previousTime = at;
    return answer;
}

} // namespace vocapel
