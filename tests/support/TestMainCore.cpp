#include <QCoreApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

// Test entry for core tests: a core application object so that Qt's event
// dispatching, threads and networking behave as in the program.
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
