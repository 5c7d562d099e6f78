#include "Launch/ToolkitTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Qt's own texts, with any "&" mnemonic and "(&X)" suffix taken out.
QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove(QLatin1Char('&'));
}

// The non-native open panel's button texts.
QStringList openPanelButtons()
{
    QFileDialog panel;
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList texts;
    for (const QDialogButtonBox* box : panel.findChildren<QDialogButtonBox*>()) {
        for (const QAbstractButton* button : box->buttons())
            texts << plain(button->text());
    }
    return texts;
}

QString messageBoxButton(QMessageBox::StandardButton which)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("ボカペル"), QStringLiteral("?"),
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
    return plain(box.button(which)->text());
}

// Every test leaves the application without the translations it installed.
class ToolkitTranslationsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly))
            delete translator;
    }
};

TEST_F(ToolkitTranslationsTest, OpenPanelAndStandardButtonsAreJapaneseWhateverTheLocale)
{
    // The tests run under C.UTF-8; without the translations Qt speaks English.
    EXPECT_TRUE(openPanelButtons().contains(QStringLiteral("Cancel")));
    EXPECT_EQ(messageBoxButton(QMessageBox::Cancel), QStringLiteral("Cancel"));

    ASSERT_TRUE(ToolkitTranslations::install(*qApp));
    const QStringList buttons = openPanelButtons();
    EXPECT_TRUE(buttons.contains(QStringLiteral("開く"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(u'|').toStdString();
    EXPECT_EQ(messageBoxButton(QMessageBox::Cancel), QStringLiteral("キャンセル"));
    EXPECT_EQ(messageBoxButton(QMessageBox::Save), QStringLiteral("保存"));
}

TEST_F(ToolkitTranslationsTest, AFolderWithoutTranslationsLeavesQtsOwnTexts)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(ToolkitTranslations::install(*qApp, empty.path()));
    EXPECT_EQ(messageBoxButton(QMessageBox::Cancel), QStringLiteral("Cancel"));
}

} // namespace
