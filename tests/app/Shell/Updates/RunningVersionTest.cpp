#include "Shell/Updates/RunningVersion.h"

#include "Shell/ReleaseNotes/ReleaseNotesData.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(RunningVersion, TheApplicationsVersionElseTheNewestReleaseNote)
{
    const QString saved = QCoreApplication::applicationVersion();
    struct Case {
        const char* applicationVersion;
        const char* expected;
    };
    const Case cases[] = {{"1.9.0", "1.9.0"}, {"0.1.0", "0.1.0"}, {"", "1.8.13"}};
    for (const Case& c : cases) {
        QCoreApplication::setApplicationVersion(c.applicationVersion);
        EXPECT_EQ(ReleaseNotesVersionPolicy::currentVersionOfApplication(), c.expected)
            << c.applicationVersion;
    }
    QCoreApplication::setApplicationVersion(saved);
}

// The program's own version is written once, as its newest release note; the application's
// version set at launch does not change it.
TEST(RunningVersion, TheProgramsVersionIsItsNewestReleaseNote)
{
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    EXPECT_EQ(ReleaseNotesVersionPolicy::programVersion(), ReleaseNotesData::all().first().version);
    QCoreApplication::setApplicationVersion(saved);
}
