#include "Reports/BugReportEnvironment.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(BugReportEnvironment, AppendsTheModelOnlyWhenOneIsNamed)
{
    struct Case {
        const char* name;
        QByteArray model;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "Standard PC (Q35 + ICH9, 2009)\n", "v (Standard PC (Q35 + ICH9, 2009))"},
        {"padded", "  ThinkPad X1  \n", "v (ThinkPad X1)"},
        {"up to the first NUL", QByteArray("Mac14,2\0junk", 12), "v (Mac14,2)"},
        {"empty", "", "v"},
        {"blank", " \n", "v"},
        {"NUL first", QByteArray("\0Mac", 4), "v"},
        {"invalid UTF-8 repaired", "A\xff", "v (A\xEF\xBF\xBD)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BugReportEnvironment::describe(QStringLiteral("v"), c.model),
            QString::fromUtf8(c.expected));
    }
}

TEST(BugReportEnvironment, ReadsTheModelFileAndFallsBackToTheVersionAlone)
{
    QTemporaryDir dir;
    const QString modelFile = dir.filePath("product_name");
    const QString missing = BugReportEnvironment::os(dir.filePath("absent"));
    // The system's name and the kernel version, nothing more.
    EXPECT_EQ(missing, QSysInfo::prettyProductName() + " kernel " + QSysInfo::kernelVersion());

    QFile file(modelFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Vocapel Test Box\n");
    file.close();
    EXPECT_EQ(BugReportEnvironment::os(modelFile), missing + " (Vocapel Test Box)");

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    EXPECT_EQ(BugReportEnvironment::os(modelFile), missing);
}
