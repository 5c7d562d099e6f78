#include "CommandLineMode.h"

namespace vocapel {

std::optional<QString> CommandLineMode::commandLineFile(const QStringList& arguments)
{
    const qsizetype index = arguments.indexOf(QStringLiteral("--file"));
    if (index < 0 || index + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(index + 1);
}

CommandLineMode CommandLineMode::detect(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--quota-probe")))
        return {Kind::quotaProbe, {}};
    if (arguments.contains(QStringLiteral("--live-probe")))
        return {Kind::liveProbe, {}};
    if (const std::optional<QString> path = commandLineFile(arguments))
        return {Kind::file, *path};
    return {};
}

} // namespace vocapel
