// A text field in a window of its own process: the "other application" that paste and
// capture tests type into.
//
//   pastetarget [--text TEXT] [--select]
//
// Lines on stdout: "ready" once the field has the keyboard focus, "changed<TAB>TEXT" on
// every change of the field, and "final<TAB>TEXT" when stdin closes, just before exiting.
#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

void emitLine(const QString& kind, const QString& text = {})
{
    QByteArray line = kind.toUtf8();
    if (kind != QLatin1String("ready"))
        line += '\t' + text.toUtf8();
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption textOption(
        QStringLiteral("text"), QStringLiteral("initial text"), QStringLiteral("text"));
    QCommandLineOption selectOption(QStringLiteral("select"), QStringLiteral("select all"));
    parser.addOption(textOption);
    parser.addOption(selectOption);
    parser.process(app);

    QLineEdit field;
    field.setWindowTitle(QStringLiteral("pastetarget"));
    field.resize(400, 40);
    field.setText(parser.value(textOption));
    if (parser.isSet(selectOption))
        field.selectAll();
    QObject::connect(&field, &QLineEdit::textChanged,
        [](const QString& text) { emitLine(QStringLiteral("changed"), text); });
    field.show();
    field.activateWindow();
    field.setFocus();

    // Without a window manager the focus arrives a little after the window is mapped.
    QTimer focusWatch;
    QObject::connect(&focusWatch, &QTimer::timeout, [&] {
        if (field.isActiveWindow() && field.hasFocus()) {
            focusWatch.stop();
            emitLine(QStringLiteral("ready"));
        } else {
            field.activateWindow();
        }
    });
    focusWatch.start(20);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            emitLine(QStringLiteral("final"), field.text());
            app.quit();
        }
    });
    return app.exec();
}
