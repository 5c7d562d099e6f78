// The main window's content rebuilt after a text-zoom change against its first build in
// the same run: sidebar and a page of cards, laid out and painted. With the sidebar's
// pictures already cached the rebuild must cost no more than the first build, and stay
// under 50 ms.
#include "Shell/Shell.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Controls/RadioMark.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/AppSidebar.h"

#include "BenchTiming.h"
#include "support/AppStateRig.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 15;
constexpr double limitSeconds = 0.050;

// Built inside `parent`, so its texts take the zoom of the root.
QWidget* cardPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    for (int card = 0; card < 6; ++card) {
        auto* body = new QWidget(page);
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->setSpacing(10);
        for (int row = 0; row < 3; ++row) {
            auto* line = new QHBoxLayout;
            line->addWidget(new RadioMark(row == 0));
            auto* note
                = new MumoText(QStringLiteral("録音したら整えて貼り付けます（%1）").arg(row));
            note->setWrapping(true);
            line->addWidget(note, 1);
            line->addWidget(
                new MumoButton(QStringLiteral("試聴"), SecondaryButtonStyle{13, 6}, body));
            bodyLayout->addLayout(line);
        }
        auto* actions = new QHBoxLayout;
        actions->addWidget(new MumoButton(QStringLiteral("保存"), AccentButtonStyle{13, 6}, body));
        actions->addWidget(new MumoLinkButton(
            QStringLiteral("発行はこちら"), QUrl(QStringLiteral("https://example.com"))));
        actions->addStretch();
        bodyLayout->addLayout(actions);
        layout->addWidget(mumoSection(QStringLiteral("設定 %1").arg(card + 1), body, page));
    }
    layout->addStretch();
    return page;
}

// Lays the root out and paints it once, as showing the window would.
void paint(QWidget& root, QImage& canvas)
{
    root.layout()->activate();
    for (QLayout* layout : root.findChildren<QLayout*>())
        layout->activate();
    QPainter painter(&canvas);
    root.render(&painter);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::AppStateRig rig;
    AppState& state = rig.makeQuiet();
    QImage canvas(1000, 900, QImage::Format_ARGB32_Premultiplied);

    const auto content = [&state](QWidget* parent) {
        auto* window = new QWidget(parent);
        auto* layout = new QHBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new AppSidebar(state, window));
        layout->addWidget(cardPage(window), 1);
        return window;
    };

    // The first build reads the pictures from disk.
    std::unique_ptr<ZoomRoot> root;
    const auto start = std::chrono::steady_clock::now();
    root = std::make_unique<ZoomRoot>(state, content);
    root->resize(1000, 900);
    paint(*root, canvas);
    const double first
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool larger = false;
    const double rebuild = bench::bestSeconds(rounds, [&] {
        larger = !larger;
        const double scale = larger ? 1.25 : 1.0;
        state.shell().applyZoom(scale, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        paint(*root, canvas);
    });

    const double ratio = rebuild / first;
    const bool ok = ratio <= 1.0 && rebuild < limitSeconds;
    std::printf("%-34s %8.3f ms vs %8.3f ms  ratio %5.2f (target <= 1.0, < %.0f ms) %s\n",
        "rebuild after zoom vs first build", rebuild * 1000, first * 1000, ratio,
        limitSeconds * 1000, ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
