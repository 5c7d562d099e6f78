#pragma once

#include "Shell/Launcher/Launcher.h"
#include "Views/Launcher/LauncherEditorForm.h"
#include "Views/Launcher/LauncherEditorGrid.h"
#include "Views/Launcher/LauncherEditorGridCell.h"
#include "Views/Launcher/LauncherEditorPage.h"

#include "support/AppStateRig.h"
#include "support/LauncherRig.h"
#include "support/ManualTimers.h"

#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace vocapel::test {

// A card with a fixed id made of `n`.
inline LauncherCard editorCard(int n, qint64 col, qint64 row,
    LauncherCardKind kind = LauncherCardKind::dictate, const QString& label = QString())
{
    LauncherCard card;
    card.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
    card.col = col;
    card.row = row;
    card.kind = kind;
    card.label = label;
    card.symbol = kind.isUnknown() ? QStringLiteral("star.fill") : kind.defaultSymbol();
    card.color = LauncherCardColor::blue;
    return card;
}

inline LauncherLayout editorLayout(qint64 columns, qint64 rows, QList<LauncherCard> cards)
{
    LauncherLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    layout.cards = std::move(cards);
    return layout;
}

inline const LauncherCard dictateCard
    = editorCard(1, 0, 0, LauncherCardKind::dictate, QStringLiteral("メモ"));

inline LauncherCard withParams(
    LauncherCard card, const std::function<void(LauncherCardParams&)>& set)
{
    LauncherCardParams params;
    set(params);
    card.params = params;
    return card;
}

inline const LauncherCard urlCard = withParams(editorCard(2, 1, 0, LauncherCardKind::url),
    [](LauncherCardParams& p) { p.url = QStringLiteral("https://example.com"); });
inline const LauncherCard phraseCard
    = withParams(editorCard(3, 2, 0, LauncherCardKind::phrase), [](LauncherCardParams& p) {
          p.text = QStringLiteral("よろしくお願いします");
          p.action = LauncherPhraseAction::paste;
      });
inline const LauncherCard customCard = editorCard(4, 0, 1, LauncherCardKind::custom);
inline const LauncherCard appCard = editorCard(5, 1, 1, LauncherCardKind::app);

inline LauncherLayout everyKind()
{
    return editorLayout(3, 2, {dictateCard, urlCard, phraseCard, customCard, appCard});
}

inline QStringList menuTexts(const QComboBox& menu)
{
    QStringList texts;
    for (int i = 0; i < menu.count(); ++i)
        texts.append(menu.itemText(i));
    return texts;
}

// Chooses entry `index` of a pop-up menu as the user would.
inline void choose(QComboBox& menu, int index)
{
    menu.setCurrentIndex(index);
    emit menu.activated(index);
}

// The launcher page over a state of fakes: the layout in a HeldLayout that keeps every
// save in order, the 0.5 s pause on the rig's clock (timers.advance runs it), the page in a
// window of its own.
struct LauncherEditorRig {
    explicit LauncherEditorRig(const LauncherLayout& layout = LauncherLayout::defaultLayout(),
        const AppConfig& config = AppConfig::defaults())
    {
        store->layout = layout;
        rig.launcherStore = store;
        rig.timer = [this](std::chrono::milliseconds delay, std::function<void()> fire) {
            return timers.start(delay, std::move(fire));
        };
        rig.makeQuiet(config);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        page = new LauncherEditorPage(rig.state(), &window);
        column->addWidget(page);
        window.resize(1000, 760);
        store->history.clear();
    }

    AppState& state() { return rig.state(); }
    Launcher& launcher() { return rig.state().launcher(); }
    const LauncherLayout& layout() { return launcher().launcherLayout(); }
    LauncherEditorForm& form() { return *page->form(); }
    LauncherEditorGridCell* cell(int index) { return page->grid()->cells().value(index); }
    // Shown and active, so fields can take the focus.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    std::optional<LauncherCard> stored(const QString& id)
    {
        for (const LauncherCard& card : store->layout.cards) {
            if (card.id == id)
                return card;
        }
        return std::nullopt;
    }

    AppStateRig rig;
    ManualTimers timers{rig.clock};
    std::shared_ptr<HeldLayout> store = std::make_shared<HeldLayout>();
    QWidget window;
    LauncherEditorPage* page = nullptr;
};

} // namespace vocapel::test
