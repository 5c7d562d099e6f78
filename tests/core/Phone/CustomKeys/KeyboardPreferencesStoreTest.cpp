// test-labels: phone
#include "Phone/CustomKeys/KeyboardPreferencesStore.h"

#include "Foundation/FileError.h"
#include "Phone/CustomKeys/CustomKeyValidation.h"
#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Layer = KeyboardLayout::Layer;

namespace {

class KeyboardPreferencesStoreTest : public test::TempDataDir {
protected:
    KeyboardPreferencesStore store() const { return KeyboardPreferencesStore(path(u"shared"_s)); }

    QJsonObject storedObject(const QString& name) const
    {
        return QJsonDocument::fromJson(readFile(u"shared/"_s + name)).object();
    }

    // The kind of the FileError a call throws; none when it throws nothing.
    template <typename F> std::optional<FileError::Kind> fileErrorOf(F&& call) const
    {
        try {
            call();
        } catch (const FileError& error) {
            return error.kind();
        }
        return std::nullopt;
    }

    // A folder outside the shared directory with a file and a sub-folder in it.
    QString outsideFolder() const
    {
        writeFile(u"outside/keep.txt"_s, "keep");
        writeFile(u"outside/inner/keep.txt"_s, "keep");
        return path(u"outside"_s);
    }

    bool outsideIsWhole() const
    {
        return exists(u"outside/keep.txt"_s) && exists(u"outside/inner/keep.txt"_s);
    }
};

} // namespace

TEST_F(KeyboardPreferencesStoreTest, LoadsDefaultsWithoutCreatingAnything)
{
    const KeyboardPreferencesStore missing(path(u"no/such/dir"_s));
    EXPECT_EQ(missing.loadSettings(), KeyboardSettings::defaults());
    EXPECT_EQ(missing.loadCustomKeys(), CustomKeyConfig::defaults());
    missing.resetLearning();
    EXPECT_FALSE(exists(u"no"_s));
    EXPECT_EQ(missing.directory(), path(u"no/such/dir"_s));
}

TEST_F(KeyboardPreferencesStoreTest, DamagedFilesLoadAsDefaultsAndStayUntilTheNextSave)
{
    struct Case {
        const char* name;
        QByteArray customKeys;
    };
    const Case cases[] = {
        {"not json", "{\"version\":4,"},
        {"version 7", R"({"version":7,"layers":{}})"},
        // A file that is a folder cannot be read.
        {"folder", QByteArray()},
    };
    for (const Case& c : cases) {
        QDir(path(u"shared"_s)).removeRecursively();
        if (c.customKeys.isEmpty())
            QDir().mkpath(path(u"shared/custom_keys.json"_s));
        else
            writeFile(u"shared/custom_keys.json"_s, c.customKeys);
        writeFile(u"shared/settings.json"_s, "[1,2]");
        EXPECT_EQ(store().loadCustomKeys(), CustomKeyConfig::defaults()) << c.name;
        EXPECT_EQ(store().loadSettings(), KeyboardSettings::defaults()) << c.name;
        EXPECT_EQ(readFile(u"shared/custom_keys.json"_s), c.customKeys) << c.name;
        EXPECT_EQ(readFile(u"shared/settings.json"_s), QByteArray("[1,2]")) << c.name;
    }
}

TEST_F(KeyboardPreferencesStoreTest, SavingSettingsKeepsTheStoredLayer)
{
    KeyboardSettings given;
    given.layer = Layer::emoji;
    given.keyClick = true;

    // No file yet: the default layer goes in, and the missing folders are made.
    const KeyboardPreferencesStore nested(path(u"a/b/c"_s));
    EXPECT_EQ(nested.saveSettings(given).layer, KeyboardSettings::defaults().layer);
    EXPECT_EQ(nested.loadSettings().layer, KeyboardSettings::defaults().layer);
    EXPECT_TRUE(nested.loadSettings().keyClick);

    writeFile(u"shared/settings.json"_s, R"({"version":7,"layer":"num"})");
    const KeyboardSettings written = store().saveSettings(given);
    EXPECT_EQ(written.layer, Layer::num);
    EXPECT_TRUE(written.keyClick);
    EXPECT_EQ(storedObject(u"settings.json"_s).value(u"layer"_s), QJsonValue(u"num"_s));
    EXPECT_EQ(store().loadSettings(), written);
}

TEST_F(KeyboardPreferencesStoreTest, SavingSettingsMergesUnknownKeysStoredValuesFirst)
{
    writeFile(u"shared/settings.json"_s,
        R"({"version":7,"onlyStored":[1,{"a":2}],"both":"stored","huge":9007199254740993})");
    KeyboardSettings given;
    given.unknown = QJsonObject{{u"both"_s, u"given"_s}, {u"onlyGiven"_s, true}};
    const KeyboardSettings written = store().saveSettings(given);
    const QJsonObject expected{{u"onlyStored"_s, QJsonArray{1, QJsonObject{{u"a"_s, 2}}}},
        {u"both"_s, u"stored"_s}, {u"onlyGiven"_s, true},
        {u"huge"_s, QJsonValue(qint64(9007199254740993))}};
    EXPECT_EQ(written.unknown, expected);
    const QJsonObject stored = storedObject(u"settings.json"_s);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(stored.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(readFile(u"shared/settings.json"_s).contains("9007199254740993"));
    EXPECT_FALSE(readFile(u"shared/settings.json"_s).contains('\n'));
}

TEST_F(KeyboardPreferencesStoreTest, CustomKeysRoundTripAndABadKeyWritesNothing)
{
    const CustomKeyConfig changed = CustomKeyConfig::defaults().updating(Layer::abc, 2,
        CustomKey{
            CustomKeyAction::text(u"よろしく{cursor}"_s), CustomKeyDisplay::withText(u"挨拶"_s)});
    store().saveCustomKeys(changed);
    EXPECT_EQ(store().loadCustomKeys(), changed);
    EXPECT_EQ(storedObject(u"custom_keys.json"_s).value(u"version"_s), QJsonValue(4));

    CustomKeyConfig broken = changed;
    broken.layers[Layer::abc][2].display = CustomKeyDisplay::withIcon(QString());
    const QByteArray before = readFile(u"shared/custom_keys.json"_s);
    EXPECT_THROW(store().saveCustomKeys(broken), CustomKeyValidation::ValidationError);
    EXPECT_EQ(readFile(u"shared/custom_keys.json"_s), before);

    const KeyboardPreferencesStore fresh(path(u"fresh"_s));
    EXPECT_THROW(fresh.saveCustomKeys(broken), CustomKeyValidation::ValidationError);
    EXPECT_FALSE(exists(u"fresh"_s));
}

TEST_F(KeyboardPreferencesStoreTest, WriteFailuresReachTheCaller)
{
    // A file where the directory should be.
    writeFile(u"blocked"_s, "file");
    const KeyboardPreferencesStore blocked(path(u"blocked/inner"_s));
    EXPECT_EQ(fileErrorOf([&] { blocked.saveSettings(KeyboardSettings()); }),
        FileError::Kind::createDirectoryFailed);
    EXPECT_EQ(fileErrorOf([&] { blocked.saveCustomKeys(CustomKeyConfig()); }),
        FileError::Kind::createDirectoryFailed);

    // A folder where the file should be.
    QDir().mkpath(path(u"shared/settings.json/x"_s));
    QDir().mkpath(path(u"shared/custom_keys.json/x"_s));
    EXPECT_EQ(fileErrorOf([&] { store().saveSettings(KeyboardSettings()); }),
        FileError::Kind::writeFailed);
    EXPECT_EQ(fileErrorOf([&] { store().saveCustomKeys(CustomKeyConfig()); }),
        FileError::Kind::writeFailed);
    EXPECT_TRUE(exists(u"shared/settings.json/x"_s));
}

TEST_F(KeyboardPreferencesStoreTest, ResetLearningEmptiesTheFolderAndKeepsIt)
{
    writeFile(u"shared/learning/tap.json"_s, "{}");
    writeFile(u"shared/learning/.hidden"_s, "h");
    writeFile(u"shared/learning/posture/a/b.json"_s, "{}");
    // Links inside are removed as links; what they point at stays.
    const QString outside = outsideFolder();
    ASSERT_TRUE(QFile::link(outside, path(u"shared/learning/dirlink"_s)));
    ASSERT_TRUE(QFile::link(path(u"outside/keep.txt"_s), path(u"shared/learning/filelink"_s)));
    ASSERT_TRUE(QFile::link(outside, path(u"shared/learning/posture/deeplink"_s)));
    ASSERT_TRUE(QFile::link(path(u"nowhere"_s), path(u"shared/learning/dangling"_s)));

    store().resetLearning();
    const QFileInfo folder(path(u"shared/learning"_s));
    EXPECT_TRUE(folder.isDir());
    EXPECT_TRUE(
        QDir(folder.filePath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .isEmpty());
    EXPECT_TRUE(outsideIsWhole());
    // Emptying an empty folder is fine.
    store().resetLearning();
    EXPECT_TRUE(folder.isDir());
}

TEST_F(KeyboardPreferencesStoreTest, ResetLearningRefusesALinkedFolder)
{
    QDir().mkpath(path(u"shared"_s));
    ASSERT_TRUE(QFile::link(outsideFolder(), path(u"shared/learning"_s)));
    EXPECT_EQ(fileErrorOf([&] { store().resetLearning(); }), FileError::Kind::writeFailed);
    EXPECT_TRUE(outsideIsWhole());
    EXPECT_TRUE(QFileInfo(path(u"shared/learning"_s)).isSymLink());

    // A dangling link is nothing there.
    QFile::remove(path(u"shared/learning"_s));
    ASSERT_TRUE(QFile::link(path(u"nowhere"_s), path(u"shared/learning"_s)));
    EXPECT_EQ(fileErrorOf([&] { store().resetLearning(); }), std::nullopt);

    // A plain file cannot be listed.
    QFile::remove(path(u"shared/learning"_s));
    writeFile(u"shared/learning"_s, "not a folder");
    EXPECT_EQ(fileErrorOf([&] { store().resetLearning(); }), FileError::Kind::readFailed);
    EXPECT_EQ(readFile(u"shared/learning"_s), QByteArray("not a folder"));
}

TEST_F(KeyboardPreferencesStoreTest, AFailedSaveOrRemovalLeavesWhatWasThere)
{
    store().saveSettings(KeyboardSettings());
    const QByteArray before = readFile(u"shared/settings.json"_s);
    writeFile(u"shared/learning/locked/tap.json"_s, "{}");
    {
        const test::ImmutableDirectory frozen(path(u"shared"_s));
        const test::ImmutableDirectory locked(path(u"shared/learning/locked"_s));
        if (!frozen.active() || !locked.active())
            GTEST_SKIP() << "the immutable flag cannot be set here";
        KeyboardSettings changed;
        changed.keyClick = true;
        EXPECT_EQ(
            fileErrorOf([&] { store().saveSettings(changed); }), FileError::Kind::writeFailed);
        EXPECT_EQ(fileErrorOf([&] { store().resetLearning(); }), FileError::Kind::removeFailed);
    }
    EXPECT_EQ(readFile(u"shared/settings.json"_s), before);
    EXPECT_TRUE(exists(u"shared/learning/locked/tap.json"_s));
}
