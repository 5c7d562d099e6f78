#include "Views/MainWindow/MainWindow.h"

#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/FileTranscription/FileTranscriptionPage.h"
#include "Views/Launcher/LauncherCardParamFields.h"
#include "Views/Launcher/LauncherSymbolPicker.h"
#include "Views/Settings/Cards/SoundSettingsCard.h"
#include "Views/Settings/Rows/ModelUsePicker.h"
#include "Views/Settings/Rows/SettingPicker.h"
#include "Views/Settings/Rows/SoundSettingRow.h"
#include "Views/Settings/SettingsPage.h"

#include "support/AppStateRig.h"
#include "support/LauncherEditorRig.h"
#include "support/WheelTurn.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Every menu, spin box and slider of the main window's pages, found on its shown page. A
// turn that the control takes may change the card or the grid: the card's kind comes after
// the card's other menus, the grid's size last.
struct PageControl {
    const char* name;
    MainPage page;
    std::function<QWidget*(QWidget& page)> find;
};

template <typename Row> Row* first(QWidget& page)
{
    const QList<Row*> rows = page.findChildren<Row*>();
    return rows.isEmpty() ? nullptr : rows.first();
}

LauncherEditorForm* customCardForm(QWidget& page)
{
    auto* editor = qobject_cast<LauncherEditorPage*>(&page);
    if (!editor)
        return nullptr;
    editor->selectCard(customCard.id);
    return editor->form();
}

const PageControl pageControls[] = {
    {"settings: a model menu", MainPage::settings,
        [](QWidget& page) -> QWidget* {
            ModelUsePicker* picker = first<ModelUsePicker>(page);
            return picker ? picker->menu() : nullptr;
        }},
    {"settings: a setting menu", MainPage::settings,
        [](QWidget& page) -> QWidget* {
            SettingPicker* picker = first<SettingPicker>(page);
            return picker ? picker->menu() : nullptr;
        }},
    {"settings: a sound menu", MainPage::settings,
        [](QWidget& page) -> QWidget* {
            SoundSettingRow* row = first<SoundSettingRow>(page);
            return row ? row->menu() : nullptr;
        }},
    {"settings: a sound's volume", MainPage::settings,
        [](QWidget& page) -> QWidget* {
            SoundSettingRow* row = first<SoundSettingRow>(page);
            return row ? row->volume() : nullptr;
        }},
    {"launcher card: prompt slot", MainPage::launcher,
        [](QWidget& page) -> QWidget* {
            LauncherEditorForm* form = customCardForm(page);
            return form && form->paramFields() ? form->paramFields()->slotMenu() : nullptr;
        }},
    {"launcher card: icon category", MainPage::launcher,
        [](QWidget& page) -> QWidget* {
            LauncherEditorForm* form = customCardForm(page);
            return form && form->symbolPicker() ? form->symbolPicker()->categoryMenu() : nullptr;
        }},
    {"launcher card: kind", MainPage::launcher,
        [](QWidget& page) -> QWidget* {
            LauncherEditorForm* form = customCardForm(page);
            return form ? form->kindMenu() : nullptr;
        }},
    {"launcher: columns", MainPage::launcher,
        [](QWidget& page) -> QWidget* {
            auto* editor = qobject_cast<LauncherEditorPage*>(&page);
            return editor ? editor->columnStepper() : nullptr;
        }},
    {"launcher: rows", MainPage::launcher,
        [](QWidget& page) -> QWidget* {
            auto* editor = qobject_cast<LauncherEditorPage*>(&page);
            return editor ? editor->rowStepper() : nullptr;
        }},
    {"file page: mode", MainPage::fileTranscription,
        [](QWidget& page) -> QWidget* {
            auto* files = qobject_cast<FileTranscriptionPage*>(&page);
            return files ? files->modePicker() : nullptr;
        }},
};

// Counts the wheel turns that reach a scrolling page.
class WheelCount final : public QObject {
public:
    using QObject::QObject;
    int turns = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        turns += event->type() == QEvent::Wheel ? 1 : 0;
        return false;
    }
};

class PageWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto store = std::make_shared<HeldLayout>();
        store->layout = everyKind();
        rig.launcherStore = store;
        rig.makeQuiet();
        window = std::make_unique<MainWindow>(rig.state());
        window->resize(MainWindow::minimumWidth, 640);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The control of `c` on its page, scrolled into view in every scrolling page around it;
    // `page` is the scrolling page nearest to it.
    QWidget* shown(const PageControl& c, QAbstractScrollArea*& page)
    {
        rig.state().shell().selectPage(c.page);
        QWidget* control = window->page() ? c.find(*window->page()) : nullptr;
        if (!control)
            return nullptr;
        page = nullptr;
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(up);
            if (!area)
                continue;
            if (!page)
                page = area;
            if (auto* scroller = qobject_cast<QScrollArea*>(area))
                scroller->ensureWidgetVisible(control, 0, 80);
        }
        return control;
    }

    AppStateRig rig;
    std::unique_ptr<MainWindow> window;
};

TEST_F(PageWheel, OverAControlWithoutTheFocusTheWheelGoesToThePage)
{
    for (const PageControl& c : pageControls) {
        SCOPED_TRACE(c.name);
        QAbstractScrollArea* page = nullptr;
        QPointer<QWidget> control = shown(c, page);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(control->isVisible());
        WheelCount count;
        page->viewport()->installEventFilter(&count);
        const QString value = shownValue(*control);

        turnWheel(*control, -1);
        ASSERT_TRUE(control);
        turnWheel(*control, 1);

        ASSERT_TRUE(control);
        EXPECT_EQ(count.turns, 2);
        EXPECT_EQ(shownValue(*control), value);
        EXPECT_FALSE(control->hasFocus());
    }
}

TEST_F(PageWheel, AControlWithTheFocusTakesTheWheel)
{
    for (const PageControl& c : pageControls) {
        SCOPED_TRACE(c.name);
        QAbstractScrollArea* page = nullptr;
        QPointer<QWidget> control = shown(c, page);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(page, nullptr);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return control && control->hasFocus(); }));
        WheelCount count;
        page->viewport()->installEventFilter(&count);
        const QString value = shownValue(*control);

        // One way or the other: a value at an end steps back from it.
        turnWheel(*control, -1);
        if (control && shownValue(*control) == value)
            turnWheel(*control, 1);

        // A new kind builds the card's form afresh, without the old menu.
        EXPECT_TRUE(!control || shownValue(*control) != value);
        EXPECT_EQ(count.turns, 0);
    }
}

} // namespace
