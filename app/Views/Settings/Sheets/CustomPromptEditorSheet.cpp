#include "Views/Settings/Sheets/CustomPromptEditorSheet.h"

#include "Dictation/PromptBuilder.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Sheets/PromptSheetLayout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {

CustomPromptEditorSheet::CustomPromptEditorSheet(int index, const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("customPromptEditorSheet"));
    const QString heading
        = QStringLiteral("カスタム") + QString::number(index + 1) + QStringLiteral(" のプロンプト");
    setWindowTitle(heading);
    setFixedSize(560, 420);
    auto* column = PromptSheetLayout::column(this);

    m_title = PromptSheetLayout::title(heading, this);
    column->addWidget(m_title);
    MumoText* note = MumoText::make(
        QStringLiteral("音声の整形指示を自由に書き換えられます。固有名詞辞書は自動で適用されます"),
        12, this, &Color::mumoSub);
    note->setObjectName(QStringLiteral("promptEditorNote"));
    note->setWrapping(true);
    column->addWidget(note);

    // Plain text only: what is typed is what the slot stores.
    m_editor = new MumoTextEditor(this);
    m_editor->setObjectName(QStringLiteral("promptEditor"));
    m_editor->setFont(MumoFont::scaled(*this, 12));
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setPlainText(text);
    column->addWidget(PromptSheetLayout::outlined(m_editor, 6, this), 1);

    auto* buttons = new QHBoxLayout();
    m_restore = new QPushButton(QStringLiteral("デフォルトに戻す"), this);
    m_restore->setObjectName(QStringLiteral("restoreDefaultPromptButton"));
    m_restore->setAutoDefault(false);
    connect(m_restore, &QPushButton::clicked, this,
        [this] { m_editor->setPlainText(PromptBuilder::defaultInstruction()); });
    buttons->addWidget(m_restore, 0, Qt::AlignVCenter);
    buttons->addStretch();
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("cancelPromptButton"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel, 0, Qt::AlignVCenter);
    m_ok = new MumoButton(QStringLiteral("OK"), AccentButtonStyle{13, 6}, this);
    m_ok->setObjectName(QStringLiteral("okPromptButton"));
    connect(m_ok, &QAbstractButton::clicked, this, [this] {
        emit saved(PromptBuilder::storedCustomInstruction(this->text()));
        accept();
    });
    buttons->addWidget(m_ok, 0, Qt::AlignVCenter);
    column->addLayout(buttons);
    m_editor->setFocus();
}

QString CustomPromptEditorSheet::text() const
{
    return m_editor->toPlainText();
}

void CustomPromptEditorSheet::keyPressEvent(QKeyEvent* event)
{
    // "OK" is the default action; inside the editor Return starts a new line instead.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_ok->click();
        return;
    }
    // Escape cancels (the dialog's own handling).
    QDialog::keyPressEvent(event);
}

void CustomPromptEditorSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color::mumoBackground.color(*this));
}

} // namespace vocapel
