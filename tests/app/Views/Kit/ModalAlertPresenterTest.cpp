// test-labels: x11
#include "Views/Kit/ModalAlertPresenter.h"

#include "Reports/CrashReportPrompt.h"

#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Runs `act` on the alert once it is on screen, from inside its modal loop.
AlertResponse runWith(const AlertRequest& request, std::function<void(QMessageBox&)> act)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        act(*box);
    });
    poll.start();
    return ModalAlertPresenter().run(request);
}

QPushButton* button(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* candidate : box.buttons()) {
        if (candidate->text() == title)
            return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
}

TEST(ModalAlertPresenter, KeyDialogMasksTheFieldAndReturnsWhatWasTyped)
{
    AlertRequest request;
    request.messageText = QStringLiteral("Gemini APIキーを変更");
    request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
    request.secureFieldSize = QSize(360, 24);

    const AlertResponse response = runWith(request, [](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Gemini APIキーを変更"));
        QLineEdit* field = box.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->size(), QSize(360, 24));
        // The field lies between the texts and the buttons.
        QPushButton* save = button(box, QStringLiteral("保存"));
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->isDefault());
        EXPECT_LT(field->mapTo(&box, QPoint(0, 0)).y(), save->mapTo(&box, QPoint(0, 0)).y());
        QTest::keyClicks(field, QStringLiteral("AIza-typed"));
        vocapel::test::saveWidgetSnapshot(box, QStringLiteral("key-dialog"));
        QTest::keyClick(field, Qt::Key_Return);
    });

    EXPECT_EQ(response.button, 0);
    EXPECT_EQ(response.fieldText, QStringLiteral("AIza-typed"));
}

TEST(ModalAlertPresenter, QuestionAnswersWithTheButtonPressed)
{
    AlertRequest request;
    request.style = AlertRequest::Style::critical;
    request.messageText = QStringLiteral("ボカペル");
    request.informativeText = QStringLiteral("この例を覚えますか？");
    request.buttons = {QStringLiteral("はい"), QStringLiteral("いいえ")};

    const AlertResponse response = runWith(request, [](QMessageBox& box) {
        EXPECT_EQ(box.informativeText(), QStringLiteral("この例を覚えますか？"));
        EXPECT_EQ(box.findChild<QLineEdit*>(), nullptr);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        vocapel::test::saveWidgetSnapshot(box, QStringLiteral("yes-no-alert"));
        QTest::mouseClick(button(box, QStringLiteral("いいえ")), Qt::LeftButton);
    });

    EXPECT_EQ(response.button, 1);
}

TEST(ModalAlertPresenter, CheckBoxStartsUntickedAndReportsItsState)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = CrashReportPrompt::alertMessage;
    request.informativeText = CrashReportPrompt::alertInformation;
    request.buttons = {CrashReportPrompt::sendButton, CrashReportPrompt::dontSendButton};
    request.checkBoxTitle = CrashReportPrompt::rememberChoice;

    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        const AlertResponse response = runWith(request, [tick](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            QCheckBox* check = box.checkBox();
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text(), QStringLiteral("今後は確認せずに、この選択を使う"));
            EXPECT_FALSE(check->isChecked());
            EXPECT_TRUE(button(box, QStringLiteral("送信する"))->isDefault());
            if (tick) {
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
                EXPECT_TRUE(check->isChecked());
                vocapel::test::saveWidgetSnapshot(box, QStringLiteral("crash-alert"));
            }
            QTest::mouseClick(button(box, QStringLiteral("送信しない")), Qt::LeftButton);
        });
        EXPECT_EQ(response.button, 1);
        EXPECT_EQ(response.checkBoxChecked, tick);
    }
}

} // namespace
