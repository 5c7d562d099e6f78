#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vocapel"));
    QApplication::setOrganizationName(QStringLiteral("Vocapel"));
    return 0;
}
