#include "cli/AppLaunch.h"
#include "cli/CommandLineProbes.h"

#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"

#include "fakes/FakeKeychainBackend.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

class AppLaunchTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        auto keyring = std::make_shared<test::FakeKeychainBackend>();
        m_services.geminiKeychain = std::make_shared<KeychainStore>(std::nullopt, keyring);
        m_services.openAIKeychain = std::make_shared<OpenAIKeychainStore>(keyring);
        m_services.writeLine = [this](const QString& line) { m_lines.append(line); };
        m_services.sleep = [](std::chrono::milliseconds) {};
    }

    CommandLineServices m_services;
    QStringList m_lines;
};

AppLaunch::StoreOpener opener(const QString& directory)
{
    return [directory] { return std::make_unique<DataStore>(directory, nullptr); };
}

// The defaults in the INI file at `path`.
AppLaunch::DefaultsOpener defaultsAt(const QString& path)
{
    return [path](DataStore&) { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
}

TEST_F(AppLaunchTest, AStoreThatCannotOpenEndsACommandLineRunWithStatusOne)
{
    writeFile(QStringLiteral("file"), "x");
    const QString directory = path(QStringLiteral("file/Vocapel"));

    const int status
        = AppLaunch::runCommandLine({CommandLineMode::Kind::file, QStringLiteral("a.wav")},
            {QStringLiteral("vocapel"), QStringLiteral("--file"), QStringLiteral("a.wav")},
            opener(directory), defaultsAt(path(QStringLiteral("defaults.ini"))), m_services);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(m_lines.size(), 1);
    EXPECT_TRUE(m_lines[0].startsWith(QStringLiteral("[エラー] ")));
    EXPECT_TRUE(m_lines[0].contains(directory)) << m_lines[0].toStdString();
}

TEST_F(AppLaunchTest, AFailedSeedingIsAWarningAndTheRunGoesOn)
{
    QSettings defaults(path(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    const QString directory = path(QStringLiteral("data"));
    std::unique_ptr<DataStore> store = opener(directory)();
    // The folder vanishes under the open store: the dictionary cannot be written.
    ASSERT_TRUE(QDir(directory).removeRecursively());

    AppLaunch::seedDefaultDictionary(*store, defaults, m_services.writeLine);

    ASSERT_EQ(m_lines.size(), 1);
    EXPECT_TRUE(
        m_lines[0].startsWith(QStringLiteral("[警告] デフォルト辞書を追加できませんでした: ")))
        << m_lines[0].toStdString();
    EXPECT_GT(
        m_lines[0].size(), QStringLiteral("[警告] デフォルト辞書を追加できませんでした: ").size());
    EXPECT_FALSE(defaults.value(QStringLiteral("hasSeededDefaultDictionary")).toBool());
}

TEST_F(AppLaunchTest, ExitStatusFollowsTheProbesResult)
{
    const AppLaunch::DefaultsOpener defaults = defaultsAt(path(QStringLiteral("defaults.ini")));
    const QString directory = path(QStringLiteral("data"));
    const QStringList base{QStringLiteral("vocapel")};

    // Usage error of the quota probe, no key for the live probe: both fail.
    EXPECT_EQ(AppLaunch::runCommandLine({CommandLineMode::Kind::quotaProbe, {}},
                  base + QStringList{"--quota-probe", "--rounds", "x"}, opener(directory), defaults,
                  m_services),
        1);
    EXPECT_EQ(
        AppLaunch::runCommandLine({CommandLineMode::Kind::liveProbe, {}},
            base + QStringList{"--live-probe", "a.wav"}, opener(directory), defaults, m_services),
        1);
    // A file mode that printed no result tells its caller so.
    EXPECT_EQ(AppLaunch::runCommandLine({CommandLineMode::Kind::file, QStringLiteral("a.wav")},
                  base + QStringList{"--file", "a.wav"}, opener(directory), defaults, m_services),
        1);
    EXPECT_EQ(m_lines,
        (QStringList{CommandLineMessages::quotaUsage(), CommandLineMessages::geminiMissingKey(),
            CommandLineMessages::geminiMissingKey()}));
    // The dictionary was seeded by the first run.
    EXPECT_TRUE(QSettings(path(QStringLiteral("defaults.ini")), QSettings::IniFormat)
                    .value(QStringLiteral("hasSeededDefaultDictionary"))
                    .toBool());
}

} // namespace
