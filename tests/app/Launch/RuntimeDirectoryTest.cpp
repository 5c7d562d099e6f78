#include "Launch/RuntimeDirectory.h"

#include "support/EnvironmentValue.h"
#include "support/FileMode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// A user id that is not the test's.
constexpr uid_t otherUid = 65534;

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Gives the path to another user; false when that is not allowed (only root may).
bool giveAway(const QString& path)
{
    return ::chown(QFile::encodeName(path).constData(), otherUid, otherUid) == 0;
}

} // namespace

TEST(RuntimeDirectory, OnlyAFolderOfThisUserThatNobodyElseMayWriteToPasses)
{
    struct Case {
        const char* name;
        std::function<QString(const QString& root)> make; // returns the path to check
        QString expectedProblem; // empty: usable
        bool needsRoot = false;
    };
    const auto folder = [](mode_t mode) {
        return [mode](const QString& root) {
            const QString path = root + "/folder";
            QDir().mkdir(path);
            setMode(path, mode);
            return path;
        };
    };
    const Case cases[] = {
        {"private", folder(0700), {}},
        {"readable by others", folder(0755), {}},
        {"writable by the group", folder(0770), "writable by others (mode 0770)"},
        {"writable by everybody", folder(0777), "writable by others (mode 0777)"},
        {"sticky and writable by everybody", folder(01777), "writable by others (mode 1777)"},
        {"another user's",
            [](const QString& root) {
                const QString path = root + "/folder";
                QDir().mkdir(path);
                setMode(path, 0700);
                return giveAway(path) ? path : QString();
            },
            QStringLiteral("owned by uid %1").arg(otherUid), true},
        {"a link to a private folder",
            [](const QString& root) {
                QDir().mkdir(root + "/target");
                setMode(root + "/target", 0700);
                QFile::link(root + "/target", root + "/link");
                return root + "/link";
            },
            "a symbolic link"},
        {"a file",
            [](const QString& root) {
                QFile file(root + "/file");
                file.open(QIODevice::WriteOnly);
                return root + "/file";
            },
            "not a folder"},
        {"missing", [](const QString& root) { return root + "/missing"; },
            "No such file or directory"},
        {"relative", [](const QString&) { return QStringLiteral("run/user"); },
            "not an absolute path"},
        {"empty", [](const QString&) { return QString(); }, "not an absolute path"},
    };
    QStringList skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString path = c.make(root.path());
        if (c.needsRoot && path.isEmpty()) {
            skipped.append(c.name);
            continue;
        }
        EXPECT_EQ(RuntimeDirectory::problem(path), c.expectedProblem);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "giving a folder to another user needs root: "
                     << skipped.join(", ").toStdString();
}

TEST(RuntimeDirectory, TheSessionsFolderIsUsedOnlyWhenPrivateElseAPrivateFallbackIsMade)
{
    struct Case {
        const char* name;
        std::optional<mode_t> sessionMode; // none: XDG_RUNTIME_DIR unset
        bool sessionGivenAway;
        QString expectedReason; // empty: the session's folder is used
    };
    const Case cases[] = {
        {"private", 0700, false, {}},
        {"writable by everybody", 0777, false, "writable by others (mode 0777)"},
        {"another user's", 0700, true, QStringLiteral("owned by uid %1").arg(otherUid)},
        {"unset", std::nullopt, false, "not set"},
    };
    QStringList skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir session;
        QTemporaryDir temporary;
        ASSERT_TRUE(setMode(session.path(), c.sessionMode.value_or(0700)));
        if (c.sessionGivenAway && !giveAway(session.path())) {
            skipped.append(c.name);
            continue;
        }
        const EnvironmentValue xdg("XDG_RUNTIME_DIR",
            c.sessionMode ? std::optional(QFile::encodeName(session.path())) : std::nullopt);
        const EnvironmentValue tmp("TMPDIR", QFile::encodeName(temporary.path()));
        QStringList log;

        const QString chosen
            = RuntimeDirectory::choose([&](const QString& line) { log.append(line); });

        if (c.expectedReason.isEmpty()) {
            EXPECT_EQ(chosen, session.path());
            EXPECT_TRUE(log.isEmpty());
            EXPECT_FALSE(QFile::exists(RuntimeDirectory::fallbackPath()));
            continue;
        }
        const QString fallback
            = QDir(temporary.path())
                  .filePath(QStringLiteral("vocapel-runtime-") + QString::number(::geteuid()));
        EXPECT_EQ(RuntimeDirectory::fallbackPath(), fallback);
        EXPECT_EQ(chosen, fallback);
        EXPECT_EQ(fileModeOf(fallback), 0700);
        EXPECT_EQ(RuntimeDirectory::problem(fallback), QString());
        EXPECT_EQ(log,
            QStringList{"runtime folder: XDG_RUNTIME_DIR unusable (" + c.expectedReason
                + "); using " + fallback});
        // Once made, the same folder serves the next launch.
        EXPECT_EQ(RuntimeDirectory::choose([](const QString&) {}), fallback);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "giving a folder to another user needs root: "
                     << skipped.join(", ").toStdString();
}

TEST(RuntimeDirectory, AFallbackThatIsNotPrivateIsRefused)
{
    struct Case {
        const char* name;
        std::function<bool(const QString& fallback)> prepare;
        QString expectedProblem;
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"made by another user first",
            [](const QString& fallback) {
                return QDir().mkdir(fallback) && setMode(fallback, 0700) && giveAway(fallback);
            },
            QStringLiteral("owned by uid %1").arg(otherUid), true},
        {"writable by everybody",
            [](const QString& fallback) {
                return QDir().mkdir(fallback) && setMode(fallback, 0777);
            },
            "writable by others (mode 0777)"},
        {"a link to a private folder",
            [](const QString& fallback) {
                return QDir().mkdir(fallback + "-target") && setMode(fallback + "-target", 0700)
                    && QFile::link(fallback + "-target", fallback);
            },
            "a symbolic link"},
    };
    QStringList skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temporary;
        const EnvironmentValue xdg("XDG_RUNTIME_DIR", std::nullopt);
        const EnvironmentValue tmp("TMPDIR", QFile::encodeName(temporary.path()));
        const QString fallback = RuntimeDirectory::fallbackPath();
        if (!c.prepare(fallback)) {
            ASSERT_TRUE(c.needsRoot) << "could not prepare";
            skipped.append(c.name);
            continue;
        }
        QStringList log;

        EXPECT_EQ(
            RuntimeDirectory::choose([&](const QString& line) { log.append(line); }), QString());
        EXPECT_EQ(log,
            QStringList{"runtime folder: XDG_RUNTIME_DIR unusable (not set); fallback " + fallback
                + " FAILED: " + c.expectedProblem});
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "giving a folder to another user needs root: "
                     << skipped.join(", ").toStdString();
}
