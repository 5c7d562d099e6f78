#include "LiveProbeArguments.h"

namespace vocapel::LiveProbeArguments {

std::optional<LiveProbeOptions> parse(const QStringList& arguments)
{
    const qsizetype probe = arguments.indexOf(QStringLiteral("--live-probe"));
    if (probe < 0 || probe + 1 >= arguments.size())
        return std::nullopt;

    LiveProbeOptions options;
    // Taken as it is, even when it looks like an option.
    options.path = arguments.at(probe + 1);
    options.mode = QStringLiteral("SMART");
    const qsizetype mode = arguments.indexOf(QStringLiteral("--mode"));
    if (mode >= 0 && mode + 1 < arguments.size()) {
        const QString word = arguments.at(mode + 1).toUpper();
        if (word != QLatin1String("SMART") && word != QLatin1String("VERBATIM"))
            return std::nullopt;
        options.mode = word;
    }
    options.includesVocabulary = !arguments.contains(QStringLiteral("--no-vocab"));
    return options;
}

} // namespace vocapel::LiveProbeArguments
