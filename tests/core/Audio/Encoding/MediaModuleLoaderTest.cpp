#include "Audio/Encoding/MediaModuleLoader.h"
#include "Audio/Encoding/MediaModule.h"
#include "Audio/Encoding/MediaModuleError.h"
#include "FFmpegMediaCodecs.h"

#include "support/LogRecorder.h"
#include "support/TempDataDir.h"
#include "support/TestAudio.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QString builtModule = QStringLiteral(VOCAPEL_BINARY_DIR "/app/vocapel-media.so");
const QString otherVersionModule
    = QStringLiteral(VOCAPEL_BINARY_DIR "/tests/modules/other-version-module.so");

class MediaModuleLoaderTest : public TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        ASSERT_TRUE(QFile::exists(builtModule)) << "the build makes the module beside the program";
    }

    QByteArray m4aOf(MediaCodecs& codecs, const QString& name)
    {
        codecs.writeM4A(toneWav(16000, 1, 1.0), QUrl::fromLocalFile(path(name)));
        return readFile(name);
    }

    LogRecorder log;
};

TEST(MediaModuleCandidates, BesideTheExecutableThenInTheInstalledLibFolder)
{
    struct Case {
        QString executableDirectory;
        QStringList expected;
    };
    const Case cases[] = {
        {"/work/build/app",
            {"/work/build/app/vocapel-media.so", "/work/build/lib/vocapel/vocapel-media.so"}},
        {"/usr/local/bin",
            {"/usr/local/bin/vocapel-media.so", "/usr/local/lib/vocapel/vocapel-media.so"}},
        {"/opt/vocapel/bin/",
            {"/opt/vocapel/bin/vocapel-media.so", "/opt/vocapel/lib/vocapel/vocapel-media.so"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaModule::candidatePaths(c.executableDirectory), c.expected)
            << c.executableDirectory.toStdString();
    }
    // Never a path relative to the working folder.
    for (const QString& unknown : {QString(), QStringLiteral("bin"), QStringLiteral("./app")})
        EXPECT_TRUE(MediaModule::candidatePaths(unknown).isEmpty()) << unknown.toStdString();
}

TEST_F(MediaModuleLoaderTest, TheFirstExistingCandidateIsLoadedOnceAndEncodesLikeTheLinkedCode)
{
    MediaModuleLoader loader({path("missing/vocapel-media.so"), builtModule}, log.sink());
    EXPECT_FALSE(loader.isLoaded());

    MediaCodecs& loaded = loader.codecs();
    EXPECT_TRUE(loader.isLoaded());
    EXPECT_NE(&loaded, &linkedMediaCodecs()) << "the module's own code, not the test's copy";
    EXPECT_EQ(&loader.codecs(), &loaded);
    const QByteArray fromModule = m4aOf(loaded, "module.m4a");
    EXPECT_FALSE(fromModule.isEmpty());
    EXPECT_EQ(fromModule, m4aOf(linkedMediaCodecs(), "linked.m4a"));

    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("media module loaded: " + builtModule + " ("))
        << lines[0].toStdString();
}

TEST_F(MediaModuleLoaderTest, CallersAtOnceShareOneLoad)
{
    MediaModuleLoader loader({builtModule}, log.sink());
    std::vector<MediaCodecs*> got(8, nullptr);
    std::vector<std::thread> callers;
    for (MediaCodecs*& slot : got)
        callers.emplace_back([&loader, &slot] { slot = &loader.codecs(); });
    for (std::thread& caller : callers)
        caller.join();

    for (MediaCodecs* codecs : got)
        EXPECT_EQ(codecs, got[0]);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
}

struct FailureCase {
    const char* name;
    // Writes what the candidate path holds, if anything.
    std::function<void(const QString& candidate)> arrange;
    MediaModuleError::Kind kind;
    QString expectedText;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class MediaModuleLoaderFailure : public MediaModuleLoaderTest,
                                 public ::testing::WithParamInterface<FailureCase> { };

TEST_P(MediaModuleLoaderFailure, ThrowsAJapaneseErrorAndLogsIt)
{
    const FailureCase& c = GetParam();
    const QString candidate = path("vocapel-media.so");
    c.arrange(candidate);
    MediaModuleLoader loader({candidate}, log.sink());

    try {
        loader.codecs();
        FAIL() << "no error";
    } catch (const MediaModuleError& error) {
        EXPECT_EQ(error.kind(), c.kind);
        const QString expected = QString(c.expectedText).replace("%1", candidate);
        EXPECT_TRUE(error.description().startsWith(expected)) << error.description().toStdString();
        EXPECT_EQ(log.lines(), QStringList{"media module load FAILED: " + error.description()});
    }
    EXPECT_FALSE(loader.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, MediaModuleLoaderFailure,
    ::testing::Values(
        FailureCase{"NoFile", [](const QString&) {}, MediaModuleError::Kind::notFound,
            "音声処理モジュール（vocapel-media.so）が見つかりません。ボカペルを入れ直してください"},
        FailureCase{"NotALibrary",
            [](const QString& candidate) {
                QFile file(candidate);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("not a library\n");
            },
            MediaModuleError::Kind::loadFailed, "音声処理モジュール（%1）を読み込めません: "},
        FailureCase{"AnotherVersionsModule",
            [](const QString& candidate) {
                ASSERT_TRUE(QFile::copy(otherVersionModule, candidate));
            },
            MediaModuleError::Kind::notThisVersion,
            "音声処理モジュール（%1）はこのバージョンのボカペルのものではありません。"
            "ボカペルを入れ直してください"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(MediaModuleLoaderTest, AfterAFailureTheNextCallLoadsAModulePutBack)
{
    const QString candidate = path("vocapel-media.so");
    MediaModuleLoader loader({candidate}, log.sink());
    EXPECT_THROW(loader.codecs(), MediaModuleError);

    ASSERT_TRUE(QFile::copy(builtModule, candidate));
    EXPECT_FALSE(m4aOf(loader.codecs(), "out.m4a").isEmpty());
    EXPECT_TRUE(loader.isLoaded());
}

} // namespace
