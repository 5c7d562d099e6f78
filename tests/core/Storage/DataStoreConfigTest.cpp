#include "Foundation/FileError.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Storage/DataStore.h"
#include "support/EnvironmentValue.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

class DataStoreConfigTest : public test::TempDataDir {
protected:
    DataStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<DataStore>(dir(), nullptr);
        return *m_store;
    }
    QByteArray config() const { return readFile(QStringLiteral("config.json")); }
    void writeConfig(const QByteArray& bytes) const
    {
        writeFile(QStringLiteral("config.json"), bytes);
    }
    QJsonObject configObject() const { return QJsonDocument::fromJson(config()).object(); }
    QByteArray log() const { return readFile(QStringLiteral("vocapel.log")); }

private:
    std::unique_ptr<DataStore> m_store;
};

const QByteArray marker = R"("_model_selection_migration_1_2_12": true)";

TEST_F(DataStoreConfigTest, MissingFileGivesDefaultsAndWritesNothing)
{
    EXPECT_EQ(store().loadConfig(), AppConfig::defaults());
    EXPECT_FALSE(exists(QStringLiteral("config.json")));
}

TEST_F(DataStoreConfigTest, UndecodableFilesAreLeftByteForByte)
{
    const QByteArray cases[] = {"{not json", "[1, 2, 3]", "\"text\"", "", "\xff\xfe{}"};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        writeConfig(bytes);
        EXPECT_EQ(store().loadConfig(), AppConfig::defaults());
        EXPECT_EQ(config(), bytes);
    }
}

TEST_F(DataStoreConfigTest, FileWithoutMarkerIsWrittenBackOnceThenLeftAlone)
{
    writeConfig(R"({"max_seconds": 120})");
    const AppConfig loaded = store().loadConfig();
    EXPECT_EQ(loaded.maxSeconds, 120);
    const QJsonObject written = configObject();
    EXPECT_EQ(written.value(QStringLiteral("_model_selection_migration_1_2_12")), QJsonValue(true));
    EXPECT_EQ(written.value(QStringLiteral("max_seconds")).toInt(), 120);

    // The same content laid out compactly: a rewrite would show as pretty-printed bytes.
    const QByteArray compact = QJsonDocument(written).toJson(QJsonDocument::Compact);
    writeConfig(compact);
    EXPECT_EQ(store().loadConfig(), loaded);
    EXPECT_EQ(config(), compact);
}

TEST_F(DataStoreConfigTest, EmptyObjectIsRewrittenAsFullDefaultsWithMarker)
{
    writeConfig("{}");
    EXPECT_EQ(store().loadConfig(), AppConfig::defaults());
    QJsonObject expected = AppConfig::defaults().toJson();
    expected.insert(QStringLiteral("_model_selection_migration_1_2_12"), true);
    EXPECT_EQ(configObject(), expected);
}

TEST_F(DataStoreConfigTest, WrittenFileIsSortedPrettyWithOneFinalNewlineAndPlainSlashes)
{
    AppConfig config = AppConfig::defaults();
    config.screenshotFilenameTemplate = QStringLiteral("スクショ/{yyyy-MM-dd}");
    store().saveConfig(config);
    const QByteArray bytes = this->config();
    ASSERT_TRUE(bytes.endsWith("}\n"));
    EXPECT_FALSE(bytes.endsWith("\n\n"));
    EXPECT_TRUE(bytes.contains("スクショ/{yyyy-MM-dd}"));
    EXPECT_FALSE(bytes.contains("\\/"));
    EXPECT_TRUE(bytes.contains('\n' + QByteArray("    \"")));
    EXPECT_TRUE(bytes.contains(marker));
    // Keys appear in sorted order.
    const QStringList keys = configObject().keys();
    qsizetype last = -1;
    for (const QString& key : keys) {
        const qsizetype at = bytes.indexOf("\n    \"" + key.toUtf8() + "\":");
        ASSERT_GE(at, 0) << key.toStdString();
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    EXPECT_EQ(store().loadConfig(), config);
}

TEST_F(DataStoreConfigTest, MigrationsAndNormalisationDecideWhetherTheFileIsRewritten)
{
    struct Case {
        const char* name;
        QByteArray file;
        bool rewritten;
        std::function<void(const AppConfig&, const QJsonObject&)> check;
    };
    const Case cases[] = {
        {"old dictation model renamed", R"({"model": "gemini-3.5-flash"})", true,
            [](const AppConfig& c, const QJsonObject& f) {
                EXPECT_EQ(c.model, "default");
                EXPECT_EQ(f.value("model").toString(), "default");
            }},
        {"alias in a migrated file stays", R"({"model": "gemini-3.5-flash", )" + marker + "}",
            false,
            [](const AppConfig& c, const QJsonObject&) { EXPECT_EQ(c.model, "gemini-3.5-flash"); }},
        {"marker false means not migrated",
            R"({"model": "gemini-3.5-flash", "_model_selection_migration_1_2_12": false})", true,
            [](const AppConfig& c, const QJsonObject&) { EXPECT_EQ(c.model, "default"); }},
        {"other alias kept as written", R"({"edit_model": "gemini-3.7-flash", )" + marker + "}",
            false,
            [](const AppConfig& c, const QJsonObject&) {
                EXPECT_EQ(c.editModel, "gemini-3.7-flash");
            }},
        {"unknown model id becomes default", R"({"model": "no-such-model", )" + marker + "}", true,
            [](const AppConfig& c, const QJsonObject& f) {
                EXPECT_EQ(c.model, "default");
                EXPECT_EQ(f.value("model").toString(), "default");
            }},
        {"ui scale moved to a step", R"({"ui_scale": 1.3, )" + marker + "}", true,
            [](const AppConfig& c, const QJsonObject& f) {
                EXPECT_EQ(c.uiScale, 1.25);
                EXPECT_EQ(f.value("ui_scale").toDouble(), 1.25);
            }},
        {"boolean ui scale rewritten as a number", R"({"ui_scale": true, )" + marker + "}", true,
            [](const AppConfig&, const QJsonObject& f) {
                EXPECT_TRUE(f.value("ui_scale").isDouble());
            }},
        {"ui scale already a step", R"({"ui_scale": 1.1, )" + marker + "}", false,
            [](const AppConfig& c, const QJsonObject&) { EXPECT_EQ(c.uiScale, 1.1); }},
        {"three custom models padded",
            R"({"custom_models": ["a", "gpt-transcribe", "c"], )" + marker + "}", true,
            [](const AppConfig& c, const QJsonObject& f) {
                ASSERT_EQ(c.customModels.size(), 5);
                EXPECT_EQ(f.value("custom_models").toArray().size(), 5);
                EXPECT_EQ(c.customModels[4], "default");
            }},
        {"sound migration marker dropped",
            R"({"_sound_defaults_migration_1_4_9": true, )" + marker + "}", true,
            [](const AppConfig& c, const QJsonObject& f) {
                EXPECT_FALSE(c.unknown.contains("_sound_defaults_migration_1_4_9"));
                EXPECT_FALSE(f.contains("_sound_defaults_migration_1_4_9"));
            }},
        {"unknown keys survive", R"({"failure_dialog": false, )" + marker + "}", false,
            [](const AppConfig& c, const QJsonObject&) {
                EXPECT_EQ(c.unknown.value("failure_dialog"), QJsonValue(false));
                EXPECT_FALSE(c.unknown.contains("_model_selection_migration_1_2_12"));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig(c.file);
        const AppConfig loaded = store().loadConfig();
        const bool rewritten = config() != c.file;
        EXPECT_EQ(rewritten, c.rewritten);
        c.check(loaded, rewritten ? configObject() : QJsonObject());
    }
}

TEST_F(DataStoreConfigTest, UnknownSoundIsReplacedAndLoggedOncePerStore)
{
    const QByteArray file = R"({"sounds": {"done": "chime-that-never-was"}, )" + marker + "}";
    writeConfig(file);
    const AppConfig first = store().loadConfig();
    EXPECT_EQ(first.sounds.get(SoundEvent::done), defaultName(SoundEvent::done));
    EXPECT_EQ(configObject().value("sounds").toObject().value("done").toString(), QString());

    writeConfig(file); // the same bytes again, as after a failed rewrite
    store().loadConfig();
    const QByteArray expectedLine
        = R"(sound: unknown name "chime-that-never-was" for done, using default)";
    EXPECT_EQ(log().count(expectedLine), 1);
}

TEST_F(DataStoreConfigTest, FailedRewriteStillReturnsTheLoadedRecord)
{
    if (!test::fileModesAreEnforced())
        GTEST_SKIP() << "file modes are not enforced for this user";
    writeConfig(R"({"max_seconds": 90})");
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::ExeOwner);
    const AppConfig loaded = store().loadConfig();
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(loaded.maxSeconds, 90);
    EXPECT_EQ(config(), QByteArray(R"({"max_seconds": 90})"));
}

TEST_F(DataStoreConfigTest, SaveErrorIsThrown)
{
    // The data directory removed behind the store's back: no user can write there.
    DataStore elsewhere(path(QStringLiteral("gone")), nullptr);
    QDir(path(QStringLiteral("gone"))).removeRecursively();
    EXPECT_THROW(elsewhere.saveConfig(AppConfig::defaults()), FileError);
    EXPECT_FALSE(exists(QStringLiteral("gone/config.json")));
}

TEST_F(DataStoreConfigTest, FailedSaveKeepsThePreviousFile)
{
    if (!test::fileModesAreEnforced())
        GTEST_SKIP() << "file modes are not enforced for this user";
    store().saveConfig(AppConfig::defaults());
    const QByteArray before = config();
    AppConfig changed = AppConfig::defaults();
    changed.maxSeconds = 60;
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(store().saveConfig(changed), FileError);
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(config(), before);
}

TEST_F(DataStoreConfigTest, EnvironmentKeysFollowTheFirstMatchingLine)
{
    struct Case {
        const char* name;
        QByteArray env;
        std::optional<QString> gemini;
        std::optional<QString> openAI;
    };
    const Case cases[] = {
        {"blanks around", "GEMINI_API_KEY =  abc  \n", QStringLiteral("abc"), std::nullopt},
        {"comment ignored", "# GEMINI_API_KEY=x\nOPENAI_API_KEY=sk\n", std::nullopt,
            QStringLiteral("sk")},
        {"empty value", "OPENAI_API_KEY=\n", std::nullopt, std::nullopt},
        {"first occurrence decides", "GEMINI_API_KEY=\nGEMINI_API_KEY=later\n", std::nullopt,
            std::nullopt},
        {"quotes kept", "GEMINI_API_KEY=\"q\"\n", QStringLiteral("\"q\""), std::nullopt},
        {"export does not match", "export GEMINI_API_KEY=x\n", std::nullopt, std::nullopt},
        {"further equals belong to value", "GEMINI_API_KEY=a=b\n", QStringLiteral("a=b"),
            std::nullopt},
        {"BOM and CR LF", "\xEF\xBB\xBFGEMINI_API_KEY=g1\r\nOPENAI_API_KEY=o1\r\n",
            QStringLiteral("g1"), QStringLiteral("o1")},
        {"name is case-sensitive", "gemini_api_key=x\n", std::nullopt, std::nullopt},
        {"not UTF-8", "GEMINI_API_KEY=\xff\n", std::nullopt, std::nullopt},
        {"ideographic space trimmed", "GEMINI_API_KEY=\xE3\x80\x80k\xE3\x80\x80\n",
            QStringLiteral("k"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral(".env"), c.env);
        EXPECT_EQ(store().environmentAPIKey(), c.gemini);
        EXPECT_EQ(store().environmentOpenAIAPIKey(), c.openAI);
    }
    QFile::remove(path(QStringLiteral(".env")));
    EXPECT_EQ(store().environmentAPIKey(), std::nullopt);
}

TEST_F(DataStoreConfigTest, AnEnvironmentKeyHoldingAControlCharacterIsRefusedWhole)
{
    struct Case {
        const char* name;
        QByteArray value;
    };
    const Case cases[] = {
        {"NUL", QByteArray("abc\0def", 7)},
        {"tab", "abc\tdef"},
        {"escape",
            "abc\x1b"
            "def"},
        {"DEL",
            "abc\x7f"
            "def"},
        {"C1 control",
            "abc\xc2\x80"
            "def"},
        {"NUL at the end", QByteArray("abcdef\0", 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral(".env"), "GEMINI_API_KEY=" + c.value + "\nOPENAI_API_KEY=sk-ok\n");
        try {
            store().environmentAPIKey();
            ADD_FAILURE() << "no error thrown";
        } catch (const EnvironmentKeyError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("GEMINI_API_KEY"));
        }
        // The other key of the file is still read.
        EXPECT_EQ(store().environmentOpenAIAPIKey(), QStringLiteral("sk-ok"));
    }
}

TEST_F(DataStoreConfigTest, DirectoryIsCreatedWithParentsAndAFileInTheWayIsAnError)
{
    const QString nested = path(QStringLiteral("a/b/Vocapel"));
    DataStore created(nested, nullptr);
    EXPECT_TRUE(QFileInfo(nested).isDir());

    writeFile(QStringLiteral("blocker"), "x");
    try {
        DataStore failing(path(QStringLiteral("blocker/Vocapel")), nullptr);
        FAIL() << "expected FileError";
    } catch (const FileError& error) {
        EXPECT_FALSE(error.description().isEmpty());
        EXPECT_EQ(error.kind(), FileError::Kind::createDirectoryFailed);
    }
}

} // namespace

namespace {

TEST(DataStoreApplicationSupport, OpensAnOwnerOnlyFolderUnderTheDataLocation)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    std::unique_ptr<DataStore> store;
    {
        const test::EnvironmentValue dataHome("XDG_DATA_HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(false);
        store = DataStore::applicationSupport();
        QStandardPaths::setTestModeEnabled(true);
    }
    EXPECT_EQ(store->directory(), home.path() + QStringLiteral("/Vocapel"));
    EXPECT_EQ(
        QFileInfo(store->directory()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // Recordings go through the real writer: a kept recording is AAC.
    const QString name
        = store->saveRecording(QByteArray("not a wav"), QStringLiteral("2026-01-01 00:00:00"));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".wav"))); // conversion refused, kept as WAV
}

} // namespace
