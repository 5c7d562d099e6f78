#include "cli/CommandLineHelp.h"
#include "cli/CommandLineProbes.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QStringList args(std::initializer_list<const char*> items)
{
    QStringList list{QStringLiteral("/usr/bin/vocapel")};
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

const QString version = QStringLiteral("1.2.3");

TEST(CommandLineHelp, AnswersHelpVersionAndUnknownOptionsBeforeAnyRun)
{
    using Answer = CommandLineHelp::Answer;
    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<Answer> expected;
    };
    const Answer usage{CommandLineHelp::usage(), 0};
    const Answer versionLine{QStringLiteral("Vocapel 1.2.3"), 0};
    const auto unknown = [](const char* option) {
        return Answer{CommandLineHelp::unknownOption(QString::fromUtf8(option)), 1};
    };
    const Case cases[] = {
        {"desktop run", args({}), std::nullopt},
        {"help", args({"--help"}), usage},
        {"short help", args({"-h"}), usage},
        {"help wins over a mode", args({"--file", "a.wav", "--help"}), usage},
        {"help wins over an unknown option", args({"--nonsense", "--help"}), usage},
        {"version", args({"--version"}), versionLine},
        {"help wins over version", args({"--version", "--help"}), usage},
        {"unknown", args({"--nonsense"}), unknown("--nonsense")},
        {"the first unknown one", args({"--quota-probe", "--x", "--y"}), unknown("--x")},
        {"unknown beside a mode", args({"--file", "a.wav", "--verbose"}), unknown("--verbose")},
        // Values are never options, whatever they look like.
        {"file path like an option", args({"--file", "--odd.wav"}), std::nullopt},
        {"live probe", args({"--live-probe", "a.wav", "--mode", "SMART", "--no-vocab"}),
            std::nullopt},
        {"quota probe", args({"--quota-probe", "--rounds", "-2"}), std::nullopt},
        // The toolkit's own options go on to the desktop run.
        {"toolkit option with value", args({"--platform", "xcb"}), std::nullopt},
        {"toolkit option with =", args({"--style=fusion"}), std::nullopt},
        {"toolkit flag", args({"--reverse"}), std::nullopt},
        {"single dash is the toolkit's", args({"-platform", "xcb"}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Answer> answer = CommandLineHelp::answer(c.arguments, version);
        ASSERT_EQ(answer.has_value(), c.expected.has_value());
        if (answer) {
            EXPECT_EQ(answer->text, c.expected->text);
            EXPECT_EQ(answer->exitStatus, c.expected->exitStatus);
        }
    }
}

TEST(CommandLineHelp, UsageNamesTheModesTheVariablesAndTheDataFolder)
{
    const QString usage = CommandLineHelp::usage();
    for (const char* part : {"--file", "--live-probe", "--quota-probe", "--help", "--version",
             "VOCAPEL_GEMINI_ORIGIN", "VOCAPEL_GEMINI_LIVE_ORIGIN", "VOCAPEL_OPENAI_ORIGIN",
             "~/.local/share/Vocapel/", "Vocapel.conf"})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(part))) << part;
}

TEST(CommandLineHelp, AnUnknownOptionIsOneErrorLineNamingIt)
{
    const QString line = CommandLineHelp::unknownOption(QStringLiteral("--nonsense"));
    EXPECT_TRUE(line.startsWith(CommandLineMessages::errorPrefix()));
    EXPECT_TRUE(line.contains(QStringLiteral("--nonsense")));
    EXPECT_TRUE(line.contains(QStringLiteral("--help")));
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
}

} // namespace
