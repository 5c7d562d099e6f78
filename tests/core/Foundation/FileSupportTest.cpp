#include "Foundation/FileSupport.h"
#include "Foundation/FileError.h"
#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"
#include "support/SmallDisk.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

using namespace vocapel;

namespace {

using FileSupportTest = test::TempDataDir;

TEST_F(FileSupportTest, ReadUtf8DropsTheBomAndRefusesInvalidBytes)
{
    writeFile("bom.txt", "\xEF\xBB\xBFあ");
    EXPECT_EQ(FileSupport::readUtf8(path("bom.txt")), QStringLiteral("あ"));
    writeFile("sjis.txt", "\x82\xa0"); // "あ" in Shift_JIS
    EXPECT_EQ(FileSupport::readUtf8(path("sjis.txt")), std::nullopt);
    EXPECT_EQ(FileSupport::readUtf8(path("missing.txt")), std::nullopt);
    writeFile("empty.txt", "");
    EXPECT_EQ(FileSupport::readUtf8(path("empty.txt")), QString());
}

TEST_F(FileSupportTest, AtomicWriteReplacesAndLeavesNoTemporaryFile)
{
    writeFile("a.json", "old");
    FileSupport::writeAtomically(path("a.json"), "new");
    EXPECT_EQ(readFile("a.json"), QByteArray("new"));
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.json"});
    EXPECT_THROW(FileSupport::writeAtomically(path("no/such/dir/a.json"), "x"), FileError);
}

TEST_F(FileSupportTest, AtomicWriteOfPiecesWritesThemInOrder)
{
    const QByteArray large(100 * 1024, 'L');
    const QList<QList<QByteArray>> cases = {
        {},
        {"a", "", "b"},
        {large},
        {"a", large, "b", large, large, "c"},
        {QByteArray(40 * 1024, 'x'), QByteArray(40 * 1024, 'y'), "z"},
    };
    for (const QList<QByteArray>& pieces : cases) {
        SCOPED_TRACE(pieces.size());
        FileSupport::writeAtomically(path("a.jsonl"), pieces);
        EXPECT_TRUE(readFile("a.jsonl") == pieces.join());
    }
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jsonl"});
}

TEST_F(FileSupportTest, ReadAllGivesTheBytesOrSaysWhyNot)
{
    writeFile("a.bin", QByteArray("\0\x01\xff", 3));
    EXPECT_EQ(FileSupport::readAll(path("a.bin")), QByteArray("\0\x01\xff", 3));
    writeFile("empty.bin", "");
    EXPECT_EQ(FileSupport::readAll(path("empty.bin")), QByteArray());

    QDir(dir()).mkdir("folder");
    struct Case {
        const char* name;
        FileError::Kind kind;
        bool hasReason;
    };
    const Case cases[] = {
        {"missing.bin", FileError::Kind::noSuchFile, false},
        {"a.bin/below-a-file", FileError::Kind::noSuchFile, false},
        {"folder", FileError::Kind::readFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FileSupport::readAll(path(c.name));
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.path(), path(c.name));
            EXPECT_EQ(!error.reason().isEmpty(), c.hasReason) << error.what();
        }
    }
}

TEST_F(FileSupportTest, AppendCreatesAndExtends)
{
    FileSupport::appendBytes(path("h.jsonl"), "1\n");
    FileSupport::appendBytes(path("h.jsonl"), "2\n");
    EXPECT_EQ(readFile("h.jsonl"), QByteArray("1\n2\n"));
    EXPECT_THROW(FileSupport::appendBytes(path("no/dir/h.jsonl"), "x"), FileError);
}

TEST_F(FileSupportTest, AppendNeverContinuesALastLineWithoutItsLineBreak)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray appended;
        QByteArray after;
    };
    const Case cases[] = {
        {"missing file", {}, "b\n", "b\n"},
        {"empty file", "", "b\n", "b\n"},
        {"complete last line", "a\n", "b\n", "a\nb\n"},
        {"last line without its break", "a", "b\n", "a\nb\n"},
        {"torn line", "{\"ts\":\"x\",\"du", "b\n", "{\"ts\":\"x\",\"du\nb\n"},
        {"last line ends with CR", "a\r", "b\n", "a\r\nb\n"},
        {"bytes that start a line themselves", "a", "\nb\n", "a\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("f.txt"));
        if (!c.before.isNull())
            writeFile("f.txt", c.before);
        FileSupport::appendBytes(path("f.txt"), c.appended);
        EXPECT_EQ(readFile("f.txt"), c.after);
    }
}

TEST_F(FileSupportTest, FailedSavesThrowAndKeepTheOldFile)
{
    writeFile("a.json", "old");
    QDir(dir()).mkdir("folder.json");
    EXPECT_THROW(FileSupport::writeAtomically(path("folder.json"), "x"), FileError);
    EXPECT_TRUE(QFileInfo(path("folder.json")).isDir());
    EXPECT_THROW(FileSupport::appendBytes(path("folder.json"), "x"), FileError);
    // /dev/full refuses every write with "no space left", like a full disk.
    if (QFileInfo::exists("/dev/full")) {
        EXPECT_THROW(FileSupport::appendBytes("/dev/full", "line\n"), FileError);
    }
    EXPECT_EQ(readFile("a.json"), QByteArray("old"));
}

// A save that fails for one of the usual reasons names the folder and tells the reason in
// Japanese, whatever words the system gave; nothing is left behind.
TEST_F(FileSupportTest, AFailedSaveNamesTheFolderAndTheUsualCause)
{
    // Each case makes its folder refuse the save while the returned holder lives; none when
    // this machine cannot set that up.
    using Holder = std::shared_ptr<void>;
    struct Case {
        const char* name;
        std::function<Holder(const QString& folder)> refuse;
        const char* because;
    };
    const Case cases[] = {
        {"a folder that is not there",
            [](const QString&) -> Holder { return std::make_shared<int>(); },
            "フォルダがありません。"},
        {"a folder the user may not write",
            [](const QString& folder) -> Holder {
                if (!test::fileModesAreEnforced() || !QDir().mkpath(folder))
                    return nullptr;
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                return std::make_shared<int>();
            },
            "書き込む権限がありません。"},
        {"an immutable folder",
            [](const QString& folder) -> Holder {
                QDir().mkpath(folder);
                auto frozen = std::make_shared<test::ImmutableDirectory>(folder);
                return frozen->active() ? frozen : nullptr;
            },
            "書き込む権限がありません。"},
        {"a read-only disk",
            [](const QString& folder) -> Holder {
                auto disk = std::make_shared<test::SmallDisk>(folder);
                return disk->setReadOnly(true) ? disk : nullptr;
            },
            "ディスクが読み取り専用です。"},
        {"a full disk",
            [](const QString& folder) -> Holder {
                auto disk = std::make_shared<test::SmallDisk>(folder);
                if (!disk->active())
                    return nullptr;
                disk->fill();
                return disk;
            },
            "ディスクの空き容量が足りません。"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QStringLiteral("case%1").arg(++n));
        const Holder refusing = c.refuse(folder);
        if (!refusing) {
            std::cout << "skipped here: " << c.name << '\n';
            continue;
        }
        const QString file = folder + QStringLiteral("/config.json");
        try {
            FileSupport::writeAtomically(file, "{}\n");
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), FileError::Kind::writeFailed);
            EXPECT_EQ(error.description(),
                QStringLiteral("フォルダ“") + folder
                    + QStringLiteral("”のファイル“config.json”を保存できませんでした。")
                    + QString::fromUtf8(c.because));
        }
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

TEST(FileSupportSaveTemporary, IsTheTargetADotAndSixLettersOrDigits)
{
    struct Case {
        const char* name;
        std::optional<QString> target;
    };
    const Case cases[] = {
        {"config.json.AbC123", QStringLiteral("config.json")},
        {"history.jsonl.000000", QStringLiteral("history.jsonl")},
        {".5F0E.wav.zzzzzz", QStringLiteral(".5F0E.wav")},
        {"config.json.AbC12", std::nullopt},
        {"config.json.AbC1234", std::nullopt},
        {"config.json-AbC123", std::nullopt},
        {"config.json.AbC_12", std::nullopt},
        {"config.json.あいうえおか", std::nullopt},
        {".AbC123", std::nullopt},
        {"config.json", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSupport::saveTemporaryTarget(c.name), c.target) << c.name;
}

TEST_F(FileSupportTest, PrettyJsonIsSortedWithOneNewline)
{
    QJsonObject object{{"b", "x/y"}, {"a", "日本"}};
    const QByteArray bytes = FileSupport::prettySortedJson(object);
    EXPECT_TRUE(bytes.endsWith("}\n"));
    EXPECT_FALSE(bytes.endsWith("\n\n"));
    EXPECT_LT(bytes.indexOf("\"a\""), bytes.indexOf("\"b\""));
    EXPECT_TRUE(bytes.contains("x/y"));
    EXPECT_TRUE(bytes.contains("日本"));
    EXPECT_TRUE(FileSupport::prettySortedJsonWithoutNewline(object).endsWith('}'));
}

} // namespace
