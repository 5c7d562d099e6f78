#include "Views/Launcher/LauncherEditorForm.h"

#include "Foundation/RawValueEnum.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherCardParamFields.h"
#include "Views/Launcher/LauncherColorChip.h"
#include "Views/Launcher/LauncherEditorPage.h"
#include "Views/Launcher/LauncherFormPreviewCard.h"
#include "Views/Launcher/LauncherSymbolPicker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <cmath>

namespace vocapel {

namespace {

constexpr int rowTitleWidth = 80;
constexpr int hintMinimumHeight = 350;

// A plain text button in the warning colour, without border or background.
class PlainWarningButton : public QAbstractButton {
public:
    PlainWarningButton(const QString& text, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(text);
        setFont(MumoFont::scaled(*parent, 13));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QSizeF text = QFontMetricsF(font()).size(Qt::TextSingleLine, this->text());
        return {int(std::ceil(text.width())) + 4, int(std::ceil(text.height())) + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor color = Color::mumoWarningText.color(*this);
        if (isDown())
            color.setAlphaF(0.6f);
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(Color::mumoAccent.color(*this), 1));
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
    }
};

} // namespace

LauncherEditorForm::LauncherEditorForm(
    LauncherEditorPage& page, const std::optional<LauncherCard>& card, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_card(card)
{
    setObjectName(QStringLiteral("launcherEditorForm"));
    if (m_card) {
        buildCardColumn();
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    MumoText* hint = MumoText::make(hintText(), 13, this, &Color::mumoSub);
    hint->setObjectName(QStringLiteral("launcherFormHint"));
    // Wrapped rather than cut where a large text zoom makes it wider than the form.
    hint->setWrapping(true);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(hint, 0);
    centred->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);
    setMinimumHeight(hintMinimumHeight);
}

QString LauncherEditorForm::hintText()
{
    return QStringLiteral("カードを選ぶか、空きマスをクリックして追加");
}

QWidget* LauncherEditorForm::formRow(
    const QString& title, QWidget* content, QWidget* parent, TitlePlace place)
{
    auto* row = new QWidget(parent);
    MumoText* text = MumoText::make(title, 13, row, &Color::mumoSub);
    text->setObjectName(QStringLiteral("formRowTitle"));
    content->setParent(row);
    if (place == TitlePlace::above) {
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        layout->addWidget(text, 0, Qt::AlignLeft);
        layout->addWidget(content);
        return row;
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* titleBox = new QWidget(row);
    titleBox->setFixedWidth(rowTitleWidth);
    auto* titleColumn = new QVBoxLayout(titleBox);
    titleColumn->setContentsMargins(0, 4, 0, 0);
    text->setParent(titleBox);
    titleColumn->addWidget(text, 0, Qt::AlignLeft | Qt::AlignTop);
    titleColumn->addStretch(1);
    layout->addWidget(titleBox, 0, Qt::AlignTop);
    layout->addWidget(content, 1, Qt::AlignTop);
    return row;
}

void LauncherEditorForm::buildCardColumn()
{
    const LauncherCard& card = *m_card;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);

    m_preview = new LauncherFormPreviewCard(previewCard(card), this);
    column->addWidget(m_preview, 0, Qt::AlignLeft);

    m_kindMenu = new QComboBox;
    m_kindMenu->setObjectName(QStringLiteral("kindMenu"));
    m_kindMenu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fillKindMenu();
    connect(m_kindMenu, &QComboBox::activated, this, [this](int index) {
        const QVariant raw = m_kindMenu->itemData(index);
        if (!raw.isValid() || index < 0)
            return;
        m_page.changeKind(LauncherCardKind::fromRaw(raw.toString()));
    });
    column->addWidget(formRow(QStringLiteral("種類"), m_kindMenu, this));

    m_labelField = new QLineEdit;
    m_labelField->setObjectName(QStringLiteral("labelField"));
    // Only committed text arrives here: an input method's composition never is cut.
    connect(m_labelField, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = m_page.editLabel(text);
        if (m_labelField->text() != kept)
            m_labelField->setText(kept);
    });
    connect(m_labelField, &QLineEdit::returnPressed, this, [this] { m_page.flushTextEdits(); });
    column->addWidget(formRow(QStringLiteral("ラベル"), m_labelField, this));

    m_picker = new LauncherSymbolPicker(m_page, card, this);
    column->addWidget(formRow(QStringLiteral("アイコン"), m_picker, this, TitlePlace::above));

    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(10);
    for (LauncherCardColor color : allCases<LauncherCardColor>()) {
        auto* chip = new LauncherColorChip(color, chips);
        connect(chip, &QAbstractButton::clicked, this, [this, color] { m_page.setColor(color); });
        chipRow->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips.append(chip);
    }
    chipRow->addStretch(1);
    column->addWidget(formRow(QStringLiteral("色"), chips, this));

    m_params = new LauncherCardParamFields(m_page, card, this);
    column->addWidget(m_params);

    auto* deleteRow = new QHBoxLayout;
    deleteRow->addStretch(1);
    auto* remove = new PlainWarningButton(QStringLiteral("このカードを削除"), this);
    remove->setObjectName(QStringLiteral("deleteCardButton"));
    connect(remove, &QAbstractButton::clicked, this, [this] { m_page.deleteCard(); });
    deleteRow->addWidget(remove);
    m_delete = remove;
    column->addLayout(deleteRow);
    column->addStretch(1);

    refresh(card);
}

void LauncherEditorForm::fillKindMenu()
{
    const LauncherCard& card = *m_card;
    if (card.isUnknown()) {
        m_kindMenu->addItem(
            LauncherEditorPresentation::unknownKindTitle(card.kind), card.kind.rawValue());
        if (auto* model = qobject_cast<QStandardItemModel*>(m_kindMenu->model()))
            model->item(0)->setEnabled(false);
        m_kindMenu->insertSeparator(1);
    }
    for (const LauncherCardKind& kind : LauncherEditorPresentation::menuKinds())
        m_kindMenu->addItem(LauncherEditorPresentation::kindTitle(kind), kind.rawValue());
}

LauncherCard LauncherEditorForm::previewCard(const LauncherCard& card) const
{
    LauncherCard shown = card;
    shown.label = m_page.labelDraft();
    return shown;
}

void LauncherEditorForm::refresh(const LauncherCard& card)
{
    if (!m_card)
        return;
    m_card = card;
    m_preview->setCard(previewCard(card));
    {
        const QSignalBlocker blocker(m_kindMenu);
        m_kindMenu->setCurrentIndex(m_kindMenu->findData(card.kind.rawValue()));
    }
    m_labelField->setPlaceholderText(card.kind.defaultLabel());
    if (m_labelField->text() != m_page.labelDraft())
        m_labelField->setText(m_page.labelDraft());
    m_picker->refresh(card);
    for (LauncherColorChip* chip : m_chips)
        chip->setRinged(chip->color() == card.color);
    m_params->refresh(card);
}

} // namespace vocapel
