#include "Foundation/FileError.h"

#include "support/QtPrinters.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using Cause = FileError::Cause;

TEST(FileError, AFailedSaveNamesTheFolderAndSaysWhyInJapanese)
{
    const QString path = QStringLiteral("/home/ann/.local/share/Vocapel/config.json");
    const QString start = QStringLiteral(
        "フォルダ“/home/ann/.local/share/Vocapel”のファイル“config.json”を保存できませんでした。");
    struct Case {
        int systemError;
        const char* reason;
        Cause cause;
        const char* because;
    };
    const Case cases[] = {
        {EACCES, "Permission denied", Cause::noPermission, "書き込む権限がありません。"},
        {EPERM, "Operation not permitted", Cause::noPermission, "書き込む権限がありません。"},
        {EROFS, "Read-only file system", Cause::readOnly, "ディスクが読み取り専用です。"},
        {ENOSPC, "No space left on device", Cause::diskFull, "ディスクの空き容量が足りません。"},
        {EDQUOT, "Disk quota exceeded", Cause::diskFull, "ディスクの空き容量が足りません。"},
        {ENOENT, "No such file or directory", Cause::folderMissing, "フォルダがありません。"},
        {ENOTDIR, "Not a directory", Cause::folderMissing, "フォルダがありません。"},
        // Any other reason in the system's words.
        {EIO, "Input/output error", Cause::other, "（Input/output error）"},
        {0, "書き込みが途中で止まりました", Cause::other, "（書き込みが途中で止まりました）"},
        {0, "", Cause::other, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const FileError error(
            FileError::Kind::writeFailed, path, QString::fromUtf8(c.reason), c.systemError);
        EXPECT_EQ(error.cause(), c.cause);
        EXPECT_EQ(error.description(), start + QString::fromUtf8(c.because));
    }
}

TEST(FileError, TheLogLineIsEnglishWithTheErrorNumber)
{
    const QString path = QStringLiteral("/data/Vocapel/config.json");
    EXPECT_EQ(
        FileError(FileError::Kind::writeFailed, path, QStringLiteral("x"), EPERM).logDescription(),
        QStringLiteral("write failed: /data/Vocapel/config.json: no permission (errno %1)")
            .arg(EPERM));
    EXPECT_EQ(
        FileError(FileError::Kind::writeFailed, path, QStringLiteral("x"), EROFS).logDescription(),
        QStringLiteral("write failed: /data/Vocapel/config.json: read-only file system (errno %1)")
            .arg(EROFS));
    EXPECT_EQ(FileError(FileError::Kind::writeFailed, path, QStringLiteral("止まりました"))
                  .logDescription(),
        QStringLiteral("write failed: /data/Vocapel/config.json"));
}

TEST(FileError, OtherFailuresReadAsBefore)
{
    const QString path = QStringLiteral("/data/notes.wav");
    EXPECT_EQ(FileError(FileError::Kind::readFailed, path, QStringLiteral("Is a directory"), EISDIR)
                  .description(),
        QStringLiteral("ファイル“notes.wav”を読み込めませんでした。（Is a directory）"));
    EXPECT_EQ(FileError(FileError::Kind::noSuchFile, path).description(),
        QStringLiteral("ファイル“notes.wav”は存在しません。"));
}

} // namespace
