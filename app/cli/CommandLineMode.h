#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// Which of the probe modes the process arguments ask for. The modes take precedence in
// this order: "--quota-probe", "--live-probe", then "--file" with a following path.
// Anything else is the graphical run.
struct CommandLineMode {
    enum class Kind { graphical, quotaProbe, liveProbe, file };

    Kind kind = Kind::graphical;
    // The audio file of the file mode; empty for the other kinds.
    QString filePath;

    bool isCommandLine() const { return kind != Kind::graphical; }

    // `arguments` is the whole argument list, the program path included.
    static CommandLineMode detect(const QStringList& arguments);
    // The element after the first "--file", whatever it looks like; none when there is no
    // "--file" or it is the last element.
    static std::optional<QString> commandLineFile(const QStringList& arguments);

    bool operator==(const CommandLineMode&) const = default;
};

} // namespace vocapel
