#include "Reports/BugReportDestination.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(BugReportDestination, AcceptsOnlyBareHttpsOriginsOrLoopbackHttp)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://reports.example", "https://reports.example/api/report"},
        {"https://reports.example/", "https://reports.example/api/report"},
        {"https://reports.example:8443", "https://reports.example:8443/api/report"},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000/api/report"},
        {"http://[::1]:5000", "http://[::1]:5000/api/report"},
        {"http://localhost:5000", "http://localhost:5000/api/report"},
        // The token would travel in the clear.
        {"http://reports.example", ""},
        {"http://10.0.0.1", ""},
        {"ftp://reports.example", ""},
        {"https://reports.example/other", ""},
        {"https://reports.example?x=1", ""},
        {"https://user:pw@reports.example", ""},
        {"https://reports.example#x", ""},
        {"reports.example", ""},
        {"", ""},
    };
    for (const auto& [origin, expected] : cases) {
        SCOPED_TRACE(origin);
        EXPECT_EQ(BugReportDestination::endpointFor(QString::fromUtf8(origin)),
            QUrl(QString::fromUtf8(expected)));
    }
}

TEST(BugReportDestination, ReadsBothUserDefaults)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("defaults.ini"), QSettings::IniFormat);
    EXPECT_FALSE(BugReportDestination::fromSettings(settings).isUsable());

    settings.setValue(BugReportDestination::originKey, " https://reports.example ");
    settings.setValue(BugReportDestination::tokenKey, "0123456789abcdef0123456789abcdef\n");
    const BugReportDestination destination = BugReportDestination::fromSettings(settings);
    EXPECT_EQ(destination.endpoint, QUrl("https://reports.example/api/report"));
    EXPECT_EQ(destination.token, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(destination.isUsable());

    settings.setValue(BugReportDestination::originKey, "http://reports.example");
    EXPECT_FALSE(BugReportDestination::fromSettings(settings).isUsable());
}
