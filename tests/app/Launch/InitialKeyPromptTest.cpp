// test-labels: x11
#include "Launch/LaunchGuards.h"

#include "Storage/DataStore.h"
#include "Views/Kit/Panels/ModalAlertPresenter.h"

#include "fakes/FakeKeychainStore.h"
#include "support/Mocks.h"
#include "support/TempDataDir.h"
#include "support/WhenAlertShows.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <functional>
#include <gmock/gmock.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::NiceMock;

namespace {

// The first-start prompt as the program shows it, on the test display, with no key
// anywhere.
class InitialKeyPrompt : public TempDataDir {
protected:
    // Runs the launch's key step; `act` works the prompt once it shows.
    void prepareWith(const std::function<void(QMessageBox&)>& act)
    {
        QSettings defaults(path("defaults.ini"), QSettings::IniFormat);
        DataStore store(dir(), std::make_shared<NiceMock<MockRecordingAudioWriting>>());
        WhenAlertShows working(act);
        ModalAlertPresenter alerts;
        LaunchGuards::prepareAPIKey(store, gemini, openAI, defaults, alerts, workspace);
    }

    FakeKeychainStore gemini;
    FakeKeychainStore openAI;
    NiceMock<MockWorkspaceOpening> workspace;
};

TEST_F(InitialKeyPrompt, EscAndTheCloseButtonCancelItAsItsCancelButtonDoes)
{
    const struct {
        const char* name;
        std::function<void(QMessageBox&, QLineEdit&)> dismiss;
    } cases[] = {
        {"キャンセル",
            [](QMessageBox& box, QLineEdit&) {
                for (QAbstractButton* button : box.buttons()) {
                    if (button->text() == QStringLiteral("キャンセル"))
                        QTest::mouseClick(button, Qt::LeftButton);
                }
            }},
        {"Esc", [](QMessageBox&, QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Escape); }},
        {"close button", [](QMessageBox& box, QLineEdit&) { box.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("defaults.ini"));
        openAI = FakeKeychainStore();
        EXPECT_CALL(workspace, open(_)).Times(0);
        bool shown = false;
        prepareWith([&](QMessageBox& box) {
            shown = true;
            QLineEdit* field = box.findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, QStringLiteral("sk-typed-but-not-confirmed"));
            c.dismiss(box, *field);
            if (box.isVisible()) {
                ADD_FAILURE() << "the prompt stayed open";
                box.done(1);
            }
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(openAI.stored, std::nullopt) << "no key is kept";
        EXPECT_EQ(openAI.writes + gemini.writes, 0);
        ::testing::Mock::VerifyAndClearExpectations(&workspace);
    }
}

} // namespace
