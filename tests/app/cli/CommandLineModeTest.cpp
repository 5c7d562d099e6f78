#include "cli/CommandLineMode.h"
#include "cli/CommandLineProbes.h"
#include "cli/ProviderOrigins.h"

#include "Providers/ProviderEndpoints.h"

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

TEST(CommandLineModeTest, PicksTheModeByPrecedence)
{
    using Kind = CommandLineMode::Kind;
    struct Case {
        QStringList arguments;
        CommandLineMode expected;
    };
    const Case cases[] = {
        {args({}), {Kind::graphical, {}}},
        {args({"--quota-probe"}), {Kind::quotaProbe, {}}},
        {args({"--rounds", "2", "--quota-probe"}), {Kind::quotaProbe, {}}},
        {args({"--file", "a.m4a", "--quota-probe"}), {Kind::quotaProbe, {}}},
        {args({"--live-probe", "a.wav", "--file", "b.m4a"}), {Kind::liveProbe, {}}},
        {args({"--live-probe"}), {Kind::liveProbe, {}}},
        {args({"--quota-probe", "--live-probe", "a.wav"}), {Kind::quotaProbe, {}}},
        {args({"--file", "speech.m4a"}), {Kind::file, QStringLiteral("speech.m4a")}},
        // The element after the first "--file" is the path, whatever it looks like.
        {args({"--file", "--rounds"}), {Kind::file, QStringLiteral("--rounds")}},
        {args({"--file", "a.wav", "--file", "b.wav"}), {Kind::file, QStringLiteral("a.wav")}},
        // "--file" without a path is the graphical run.
        {args({"--file"}), {Kind::graphical, {}}},
        {args({"x.m4a", "--file"}), {Kind::graphical, {}}},
        // Only whole arguments count.
        {args({"--quota-probe=1", "--FILE", "a.wav"}), {Kind::graphical, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(CommandLineMode::detect(c.arguments), c.expected);
    }
}

TEST(CommandLineModeTest, TheProgramPathItselfIsScannedForTheFileArgument)
{
    // The scan starts at the first element, the program path included.
    EXPECT_EQ(CommandLineMode::commandLineFile({QStringLiteral("--file"), QStringLiteral("x")}),
        QStringLiteral("x"));
    EXPECT_EQ(CommandLineMode::commandLineFile({}), std::nullopt);
}

TEST(QuotaProbeRoundsTest, ReadsAPositiveWholeNumberAfterTheFirstRounds)
{
    struct Case {
        QStringList arguments;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {args({"--quota-probe"}), 3},
        {args({"--quota-probe", "--rounds", "5"}), 5},
        {args({"--rounds", "+5", "--quota-probe"}), 5},
        {args({"--quota-probe", "--rounds", "1"}), 1},
        {args({"--quota-probe", "--rounds", "9223372036854775807"}), INT64_MAX},
        {args({"--quota-probe", "--rounds", "0"}), std::nullopt},
        {args({"--quota-probe", "--rounds", "-2"}), std::nullopt},
        {args({"--quota-probe", "--rounds", "three"}), std::nullopt},
        {args({"--quota-probe", "--rounds", "5s"}), std::nullopt},
        {args({"--quota-probe", "--rounds", " 5"}), std::nullopt},
        {args({"--quota-probe", "--rounds", ""}), std::nullopt},
        {args({"--quota-probe", "--rounds", "9223372036854775808"}), std::nullopt},
        {args({"--quota-probe", "--rounds"}), std::nullopt},
        // Later "--rounds" arguments are never looked at.
        {args({"--quota-probe", "--rounds", "x", "--rounds", "4"}), std::nullopt},
        {args({"--quota-probe", "--rounds", "2", "--rounds", "0"}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(CommandLineProbes::quotaProbeRounds(c.arguments), c.expected);
    }
}

TEST(FileModeTextTest, MediaTypeFollowsTheLowerCasedExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.mp3", "audio/mp3"},
        {"a.wav", "audio/wav"},
        {"/tmp/Talk.M4A", "audio/mp4"},
        {"b.ogg", "audio/ogg"},
        {"x.FLAC", "audio/flac"},
        {"x.aiff", "audio/mp3"},
        {"x.aac", "audio/mp3"},
        {"archive.m4a.gz", "audio/mp3"},
        {"no-extension", "audio/mp3"},
        {"dir.wav/file", "audio/mp3"},
    };
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(
            CommandLineProbes::fileModeMediaType(QString::fromUtf8(path)), QString::fromUtf8(type));
    }
}

TEST(FileModeTextTest, AnnouncesTheNameAndWholeKilobytesRoundedDown)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 KB"},
        {1023, "0 KB"},
        {1024, "1 KB"},
        {10239, "9 KB"},
        {10240, "10 KB"},
        {15728641, "15360 KB"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(
            CommandLineProbes::fileModeAnnouncement(QStringLiteral("/data/会議 1.m4a"), bytes),
            QStringLiteral("[ファイルモード] 会議 1.m4a (") + QString::fromUtf8(text)
                + QStringLiteral(")"));
    }
}

TEST(ProviderOriginsTest, EnvironmentReplacesEachOriginOnItsOwn)
{
    QProcessEnvironment environment;
    EXPECT_EQ(ProviderOrigins::fromEnvironment(environment), ProviderOrigins::publicHosts());
    EXPECT_EQ(ProviderOrigins::publicHosts().gemini, ProviderEndpoints::gemini());

    environment.insert(
        QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), QStringLiteral("http://127.0.0.1:8080"));
    environment.insert(
        QStringLiteral("VOCAPEL_GEMINI_LIVE_ORIGIN"), QStringLiteral("ws://127.0.0.1:9090"));
    ProviderOrigins origins = ProviderOrigins::fromEnvironment(environment);
    EXPECT_EQ(origins.gemini, QUrl(QStringLiteral("http://127.0.0.1:8080")));
    EXPECT_EQ(origins.geminiLive, QUrl(QStringLiteral("ws://127.0.0.1:9090")));
    EXPECT_EQ(origins.openAI, ProviderEndpoints::openAI());

    // Empty values keep the public host; a trailing slash is still an origin.
    environment.insert(QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), QString());
    environment.insert(
        QStringLiteral("VOCAPEL_OPENAI_ORIGIN"), QStringLiteral("https://[::1]:8443/"));
    origins = ProviderOrigins::fromEnvironment(environment);
    EXPECT_EQ(origins.gemini, ProviderEndpoints::gemini());
    EXPECT_EQ(origins.openAI, QUrl(QStringLiteral("https://[::1]:8443/")));
}

TEST(ProviderOriginsTest, ASetValueThatIsNoOriginStopsTheRunNamingTheVariable)
{
    const char* const variables[]
        = {"VOCAPEL_GEMINI_ORIGIN", "VOCAPEL_GEMINI_LIVE_ORIGIN", "VOCAPEL_OPENAI_ORIGIN"};
    const char* const values[] = {
        "127.0.0.1:8080",
        "localhost:8080",
        "127.0.0.1",
        "ftp://127.0.0.1:8080",
        "http://",
        "http://127.0.0.1:8080/proxy",
        "http://127.0.0.1:8080?x=1",
        "http://user:secret@127.0.0.1:8080",
    };
    for (const char* variable : variables) {
        for (const char* value : values) {
            SCOPED_TRACE(testing::Message() << variable << "=" << value);
            QProcessEnvironment environment;
            environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
            try {
                ProviderOrigins::fromEnvironment(environment);
                ADD_FAILURE() << "accepted";
            } catch (const ProviderOrigins::UnusableOrigin& error) {
                EXPECT_EQ(error.variable(), QString::fromLatin1(variable));
                EXPECT_TRUE(error.description().startsWith(QString::fromLatin1(variable)));
                EXPECT_FALSE(error.description().contains(QStringLiteral("secret")));
            }
        }
    }
    // Each service keeps to its own kind of address.
    QProcessEnvironment environment;
    environment.insert(
        QStringLiteral("VOCAPEL_GEMINI_LIVE_ORIGIN"), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_THROW(ProviderOrigins::fromEnvironment(environment), ProviderOrigins::UnusableOrigin);
    environment.clear();
    environment.insert(
        QStringLiteral("VOCAPEL_OPENAI_ORIGIN"), QStringLiteral("wss://127.0.0.1:1"));
    EXPECT_THROW(ProviderOrigins::fromEnvironment(environment), ProviderOrigins::UnusableOrigin);
}

} // namespace
