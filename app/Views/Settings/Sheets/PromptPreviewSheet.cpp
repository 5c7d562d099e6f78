#include "Views/Settings/Sheets/PromptPreviewSheet.h"

#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Panels/OutlinedSurface.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Sheets/PromptSheetLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {

PromptPreviewSheet::PromptPreviewSheet(const PromptPreviewTarget& target, QWidget* parent)
    : QDialog(parent)
    , m_target(target)
{
    setObjectName(QStringLiteral("promptPreviewSheet"));
    setWindowTitle(vocapel::title(target.kind));
    setFixedSize(560, 480);
    auto* column = PromptSheetLayout::column(this);

    m_title = PromptSheetLayout::title(vocapel::title(target.kind), this);
    column->addWidget(m_title);
    MumoText* description
        = MumoText::make(PromptPreviewBuilder::description(), 12, this, &Color::mumoSub);
    description->setObjectName(QStringLiteral("promptDescription"));
    description->setWrapping(true);
    column->addWidget(description);

    // Plain text: the prompt carries the user's dictionary and examples, never markup.
    m_prompt = new MumoTextEditor(this);
    m_prompt->setObjectName(QStringLiteral("promptText"));
    m_prompt->setReadOnly(true);
    m_prompt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_prompt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_prompt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_prompt->setFont(MumoFont::scaledMonospaced(*this, 12));
    m_prompt->setPlainText(target.prompt);
    column->addWidget(PromptSheetLayout::outlined(m_prompt, 10, this), 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_copy = new QPushButton(QStringLiteral("コピー"), this);
    m_copy->setObjectName(QStringLiteral("copyPromptButton"));
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // The clipboard's old contents go; the prompt is put on as plain text.
        QGuiApplication::clipboard()->setText(m_target.prompt);
    });
    buttons->addWidget(m_copy, 0, Qt::AlignVCenter);
    m_close = new MumoButton(QStringLiteral("閉じる"), AccentButtonStyle{13, 6}, this);
    m_close->setObjectName(QStringLiteral("closePromptButton"));
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(buttons);
    m_close->setFocus();
}

void PromptPreviewSheet::keyPressEvent(QKeyEvent* event)
{
    // "閉じる" is the default action.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_close->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PromptPreviewSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color::mumoBackground.color(*this));
}

} // namespace vocapel
