// test-labels: keyring
#include "Storage/KeychainBackend.h"
#include "Storage/KeychainStore.h"
#include "platform/PlatformServices.h"

#include "support/GeminiBodies.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"

#include "support/TestAudio.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString geminiKey = QStringLiteral("AIza-keyring-probe-key");

// The quota probe of the real executable, with its key in the test run's keyring.
class VocapelQuotaProbeOnKeyring : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        KeychainStore(std::nullopt, createKeychainBackend()).set(geminiKey);
    }
    void TearDown() override
    {
        createKeychainBackend()->remove({KeychainStore::service(), KeychainStore::account(),
            KeychainStore::label(), std::nullopt});
    }
};

TEST_F(VocapelQuotaProbeOnKeyring, PrintsAndLogsTheTableAndTheTerminalMessage)
{
    test::LocalHttpServer gemini;
    gemini.enqueue(test::ScriptedReply::json(429,
        test::GeminiBodies::rateLimit(
            QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"),
            QStringLiteral("20s"))));
    QProcessEnvironment environment = test::vocapelEnvironment(dir());
    environment.insert(QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), gemini.origin().toString());

    const test::VocapelRun run = test::runVocapel({QStringLiteral("--quota-probe")}, environment);

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardOutput.toStdString();
    const QStringList lines = run.lines();
    ASSERT_EQ(lines.size(), 3) << run.standardOutput.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("round")));
    EXPECT_TRUE(
        lines[1].contains(QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("20s")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1 日分の上限です")));

    ASSERT_EQ(gemini.requests().size(), 1);
    EXPECT_EQ(gemini.requests()[0].queryItem(QStringLiteral("key")), geminiKey);
    EXPECT_EQ(gemini.requests()[0].path, "/v1beta/models/gemini-3.8-flash:generateContent");

    QFile logFile(test::vocapelDataDirectory(dir()) + QStringLiteral("/vocapel.log"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(logFile.readAll());
    for (const QString& line : lines)
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
    EXPECT_FALSE(log.contains(geminiKey));
    EXPECT_FALSE(run.standardOutput.contains(geminiKey.toUtf8()));
}

// A key stored the way a user does it in a terminal, `echo KEY | secret-tool store ...`: the
// keyring keeps the line feed, and every mode must send the key as the user meant it.
TEST_F(VocapelQuotaProbeOnKeyring, AKeyStoredWithEchoWorksInTheFileModeAndTheQuotaProbe)
{
    QProcess store;
    store.start(QStringLiteral("secret-tool"),
        {QStringLiteral("store"), QStringLiteral("--label=echo"), QStringLiteral("service"),
            KeychainStore::service(), QStringLiteral("account"), KeychainStore::account()});
    store.write(geminiKey.toUtf8() + "\n");
    store.closeWriteChannel();
    ASSERT_TRUE(store.waitForFinished(10000) && store.exitCode() == 0);

    test::LocalHttpServer gemini;
    gemini.enqueue(test::ScriptedReply::json(200, test::GeminiBodies::answer({"はい"})));
    gemini.enqueue(
        test::ScriptedReply::json(400, test::GeminiBodies::error(400, "INVALID_ARGUMENT")));
    QProcessEnvironment environment = test::vocapelEnvironment(dir());
    environment.insert(QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), gemini.origin().toString());
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 0.3));

    const test::VocapelRun file = test::runVocapel(
        {QStringLiteral("--file"), path(QStringLiteral("speech.wav"))}, environment);
    const test::VocapelRun quota = test::runVocapel({QStringLiteral("--quota-probe")}, environment);

    ASSERT_TRUE(file.finished && quota.finished);
    EXPECT_EQ(file.exitCode, 0) << file.standardOutput.toStdString();
    EXPECT_EQ(quota.exitCode, 0) << quota.standardOutput.toStdString();
    ASSERT_EQ(gemini.requests().size(), 2);
    for (const test::RecordedRequest& request : gemini.requests())
        EXPECT_EQ(request.query, "key=" + geminiKey.toUtf8());
}

} // namespace
