#include "Launch/LaunchGuards.h"

#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Storage/DataStore.h"

#include "fakes/FakeKeychainStore.h"
#include "fakes/ScriptedAlerts.h"
#include "support/Mocks.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStorageInfo>
#include <gmock/gmock.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

constexpr int okButton = 0;
constexpr int cancelButton = 1;
constexpr int issuePageButton = 2;

// A data store with an optional ".env", two key items, the defaults in a file of their own
// and scripted alerts.
class LaunchKeysTest : public TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        defaults = std::make_unique<QSettings>(path("defaults.ini"), QSettings::IniFormat);
    }

    void writeEnvironment(const QByteArray& text) { writeFile(".env", text); }

    void prepare()
    {
        DataStore store(dir(), std::make_shared<NiceMock<MockRecordingAudioWriting>>());
        LaunchGuards::prepareAPIKey(store, gemini, openAI, *defaults, alerts, workspace);
    }

    // The key prompts among the alerts shown.
    int prompts() const
    {
        int count = 0;
        for (const AlertRequest& request : alerts.requests)
            count += request.secureFieldSize.has_value();
        return count;
    }

    FakeKeychainStore gemini;
    FakeKeychainStore openAI;
    ScriptedAlerts alerts;
    NiceMock<MockWorkspaceOpening> workspace;
    std::unique_ptr<QSettings> defaults;
};

} // namespace

TEST_F(LaunchKeysTest, EnvironmentKeysFillOnlyEmptyItems)
{
    struct Case {
        const char* name;
        std::optional<QString> geminiStored;
        std::optional<QString> openAIStored;
        QByteArray environment;
        std::optional<QString> geminiAfter;
        std::optional<QString> openAIAfter;
    };
    const Case cases[] = {
        {"spaces-only item replaced", QString("   "), std::nullopt, "GEMINI_API_KEY= gem-env \n",
            QString("gem-env"), std::nullopt},
        {"stored key kept", QString("gem-mine"), QString("oa-mine"),
            "GEMINI_API_KEY=gem-env\nOPENAI_API_KEY=oa-env\n", QString("gem-mine"),
            QString("oa-mine")},
        {"both imported", std::nullopt, std::nullopt,
            "GEMINI_API_KEY=gem-env\nOPENAI_API_KEY=oa-env\n", QString("gem-env"),
            QString("oa-env")},
        {"blank environment key ignored", std::nullopt, QString("oa-mine"), "GEMINI_API_KEY=   \n",
            std::nullopt, QString("oa-mine")},
    };
    for (const Case& c : cases) {
        gemini = FakeKeychainStore(c.geminiStored);
        openAI = FakeKeychainStore(c.openAIStored);
        writeEnvironment(c.environment);
        defaults->setValue("hasShownInitialAPIKeyPrompt", true);
        prepare();
        EXPECT_EQ(gemini.stored, c.geminiAfter) << c.name;
        EXPECT_EQ(openAI.stored, c.openAIAfter) << c.name;
        EXPECT_TRUE(alerts.requests.isEmpty()) << c.name;
    }
}

TEST_F(LaunchKeysTest, AnUnreadableItemCountsAsEmpty)
{
    gemini.failReads = true;
    writeEnvironment("GEMINI_API_KEY=gem-env\n");
    prepare();
    EXPECT_EQ(gemini.stored, "gem-env");
    EXPECT_EQ(prompts(), 1) << "no readable key anywhere";
}

TEST_F(LaunchKeysTest, AFailedWriteWarnsAndTheLaunchGoesOn)
{
    gemini.failWrites = true;
    writeEnvironment("GEMINI_API_KEY=gem-env\nOPENAI_API_KEY=oa-env\n");
    prepare();
    ASSERT_EQ(alerts.requests.size(), 1);
    EXPECT_EQ(alerts.requests[0].style, AlertRequest::Style::warning);
    EXPECT_EQ(alerts.requests[0].messageText, "ボカペル");
    EXPECT_EQ(
        alerts.requests[0].informativeText, KeychainError(-25299, "write refused").description());
    EXPECT_EQ(openAI.stored, "oa-env");
}

TEST_F(LaunchKeysTest, AnEnvironmentKeyWithAControlCharacterIsRefusedAloud)
{
    struct Case {
        const char* name;
        QByteArray environment;
        QString variable;
    };
    const Case cases[] = {
        {"NUL in the Gemini key", QByteArray("GEMINI_API_KEY=abc\0def\n", 23), "GEMINI_API_KEY"},
        {"escape in the OpenAI key", "OPENAI_API_KEY=sk-\x1b[0mxyz\n", "OPENAI_API_KEY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gemini = FakeKeychainStore();
        openAI = FakeKeychainStore();
        alerts.requests.clear();
        QFile::remove(path("vocapel.log"));
        writeEnvironment(c.environment);
        defaults->setValue("hasShownInitialAPIKeyPrompt", true);

        prepare();

        EXPECT_EQ(gemini.writes + openAI.writes, 0);
        ASSERT_EQ(alerts.requests.size(), 1);
        EXPECT_EQ(alerts.requests[0].style, AlertRequest::Style::warning);
        EXPECT_EQ(
            alerts.requests[0].informativeText, EnvironmentKeyError(c.variable).description());
        const QString log = QString::fromUtf8(readFile("vocapel.log"));
        EXPECT_TRUE(log.contains(EnvironmentKeyError(c.variable).logLine())) << log.toStdString();
        for (const QString& text : {alerts.requests[0].informativeText, log}) {
            EXPECT_FALSE(text.contains("abc")) << text.toStdString();
            EXPECT_FALSE(text.contains("xyz")) << text.toStdString();
        }
    }
    // The texts name the variable and the file.
    EXPECT_EQ(EnvironmentKeyError("GEMINI_API_KEY").description(),
        ".env の GEMINI_API_KEY に制御文字が入っているので使えません"
        "（キーをコピーし直して書き直してください）");
    EXPECT_EQ(EnvironmentKeyError("GEMINI_API_KEY").logLine(),
        "env key refused: GEMINI_API_KEY in .env holds a control character");
}

TEST_F(LaunchKeysTest, AnUnusableEnvironmentKeyBehindAStoredKeyIsNotMentioned)
{
    gemini = FakeKeychainStore(QString("gem-mine"));
    writeEnvironment(QByteArray("GEMINI_API_KEY=abc\0def\n", 23));
    defaults->setValue("hasShownInitialAPIKeyPrompt", true);
    prepare();
    EXPECT_TRUE(alerts.requests.isEmpty());
    EXPECT_EQ(gemini.stored, "gem-mine");
}

TEST_F(LaunchKeysTest, NoKeyAnywherePromptsOnceEvenAfterCancel)
{
    alerts.responses = {AlertResponse{cancelButton, "typed but cancelled"}};
    prepare();
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(openAI.writes, 0);
    EXPECT_TRUE(defaults->value("hasShownInitialAPIKeyPrompt").toBool());

    prepare();
    EXPECT_EQ(prompts(), 1) << "the next launch shows no prompt";
}

TEST_F(LaunchKeysTest, AKeyOfOneProviderMeansNoPrompt)
{
    for (const QByteArray& environment : {QByteArray("GEMINI_API_KEY=g\n"), QByteArray()}) {
        gemini
            = FakeKeychainStore(environment.isEmpty() ? std::optional<QString>("g") : std::nullopt);
        writeEnvironment(environment);
        prepare();
        EXPECT_EQ(prompts(), 0) << environment.constData();
        EXPECT_FALSE(defaults->contains("hasShownInitialAPIKeyPrompt"));
    }
}

TEST_F(LaunchKeysTest, IssuePageTwiceThenOkStoresTheTrimmedKey)
{
    alerts.responses = {AlertResponse{issuePageButton, " ke"},
        AlertResponse{issuePageButton, " key"}, AlertResponse{okButton, " key "}};
    EXPECT_CALL(workspace, open(APIKeyLinks::openAIIssuePageURL()))
        .Times(2)
        .WillRepeatedly(Return(true));
    prepare();
    ASSERT_EQ(alerts.requests.size(), 3);
    EXPECT_EQ(alerts.requests[0].initialFieldText, "");
    EXPECT_EQ(alerts.requests[1].initialFieldText, " ke") << "the field keeps its text";
    EXPECT_EQ(alerts.requests[2].initialFieldText, " key");
    EXPECT_EQ(openAI.stored, "key");
    EXPECT_EQ(gemini.writes, 0);
}

TEST_F(LaunchKeysTest, AnIssuePageNoBrowserOpensShowsItsAddressThenAsksAgain)
{
    alerts.responses = {
        AlertResponse{issuePageButton, "ke"}, AlertResponse{0, ""}, AlertResponse{okButton, "key"}};
    EXPECT_CALL(workspace, open(APIKeyLinks::openAIIssuePageURL())).WillOnce(Return(false));
    prepare();
    ASSERT_EQ(alerts.requests.size(), 3);
    const AlertRequest& notice = alerts.requests[1];
    EXPECT_FALSE(notice.secureFieldSize.has_value());
    EXPECT_EQ(notice.informativeText,
        LaunchGuards::browserDidNotOpenNotice(APIKeyLinks::openAIIssuePageURL()));
    EXPECT_TRUE(notice.informativeText.contains(APIKeyLinks::openAIIssuePageURL().toString()));
    EXPECT_EQ(alerts.requests[2].initialFieldText, "ke") << "the prompt keeps what was typed";
    EXPECT_EQ(openAI.stored, "key");
}

TEST_F(LaunchKeysTest, ThePromptsTexts)
{
    alerts.responses = {AlertResponse{okButton, "   "}};
    prepare();
    ASSERT_EQ(alerts.requests.size(), 1);
    const AlertRequest& prompt = alerts.requests[0];
    EXPECT_EQ(prompt.messageText, "初回セットアップ：OpenAI APIキーを貼り付けてください");
    EXPECT_EQ(prompt.secureFieldSize, QSize(400, 24));
    EXPECT_EQ(prompt.buttons, (QStringList{"OK", "キャンセル", "発行ページを開く"}));
    const QStringList lines = prompt.informativeText.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "1. ブラウザで " + APIKeyLinks::openAIIssuePageDisplay() + " を開く");
    EXPECT_EQ(lines[1], "2. 「Create new secret key」を押してコピー");
    EXPECT_EQ(openAI.writes, 0) << "a blank field stores nothing";
}

TEST_F(LaunchKeysTest, APromptedKeyThatCannotBeStoredWarns)
{
    openAI.failWrites = true;
    alerts.responses = {AlertResponse{okButton, "key"}};
    prepare();
    ASSERT_EQ(alerts.requests.size(), 2);
    EXPECT_EQ(alerts.requests[1].style, AlertRequest::Style::warning);
}

TEST(MovedApplicationCheck, AlertWordingAndChoices)
{
    struct Case {
        const char* name;
        QString path;
        bool readOnly;
        std::optional<int> button; // none: no alert expected
        bool expectDiskImageWording;
        bool continues;
        QString logLine;
    };
    const Case cases[] = {
        {"translocated, keep using", "/x/AppTranslocation/y/vocapel", false, 1, false, true,
            "translocated launch path=/x/AppTranslocation/y/vocapel"},
        {"both: translocation wording", "/Volumes/V/AppTranslocation/vocapel", true, 1, false, true,
            "translocated launch path=/Volumes/V/AppTranslocation/vocapel"},
        {"disk image, move", "/Volumes/V/vocapel", true, 0, true, false,
            "disk image launch path=/Volumes/V/vocapel"},
        {"writable volume", "/Volumes/V/vocapel", false, std::nullopt, false, true, {}},
        {"ordinary place", "/usr/bin/vocapel", false, std::nullopt, false, true, {}},
    };
    for (const Case& c : cases) {
        ScriptedAlerts alerts;
        if (c.button)
            alerts.responses = {AlertResponse{*c.button, {}}};
        NiceMock<MockWorkspaceOpening> workspace;
        EXPECT_CALL(workspace, open(QUrl::fromLocalFile(QDir::homePath())))
            .Times(c.continues ? 0 : 1);
        QStringList lines;
        const bool continues = LaunchGuards::checkMovedApplication(
            c.path, c.readOnly, [&](const QString& line) { lines.append(line); }, alerts,
            workspace);
        EXPECT_EQ(continues, c.continues) << c.name;
        ASSERT_EQ(alerts.requests.size(), c.button ? 1 : 0) << c.name;
        EXPECT_EQ(lines, c.logLine.isEmpty() ? QStringList() : QStringList{c.logLine}) << c.name;
        if (c.button)
            EXPECT_EQ(alerts.requests[0], AppTranslocation::makeAlert(c.expectDiskImageWording))
                << c.name;
        ::testing::Mock::VerifyAndClearExpectations(&workspace);
    }
}

TEST(MovedApplicationCheck, TheTwoWordings)
{
    const AlertRequest diskImage = AppTranslocation::makeAlert(true);
    const AlertRequest translocated = AppTranslocation::makeAlert(false);
    EXPECT_EQ(diskImage.messageText, "ボカペルを書き込めるフォルダに移してください");
    EXPECT_TRUE(diskImage.informativeText.startsWith("読み取り専用のディスクの中から直接起動"));
    EXPECT_TRUE(translocated.informativeText.startsWith("一時的な場所から起動しているため"));
    EXPECT_EQ(diskImage.buttons, (QStringList{"ホームフォルダを開いて終了", "このまま使う"}));
    for (const AlertRequest& alert : {diskImage, translocated}) {
        for (const char* elsewhere : {"macOS", "Finder", "アプリケーション", ".dmg"})
            EXPECT_FALSE(alert.informativeText.contains(QString::fromUtf8(elsewhere))) << elsewhere;
    }
}

TEST(MovedApplicationCheck, TheBuildTreeIsOnAWritableVolume)
{
    EXPECT_FALSE(LaunchGuards::isOnReadOnlyVolume(VOCAPEL_BINARY_DIR));
    EXPECT_FALSE(LaunchGuards::isOnReadOnlyVolume("/no/such/place/at/all"));
    if (QStorageInfo("/proc/sys").isReadOnly())
        EXPECT_TRUE(LaunchGuards::isOnReadOnlyVolume("/proc/sys"));
}
