#include "Views/Launcher/LauncherSymbolPicker.h"

#include "Settings/Launcher/LauncherSymbols.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherEditorPage.h"
#include "Views/Launcher/LauncherSymbolGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// The box naming a symbol the catalogue does not hold, framed in the accent.
class CurrentSymbolBox : public QWidget {
public:
    explicit CurrentSymbolBox(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("currentSymbolBox"));
        setMinimumHeight(32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Color::mumoAccentText.color(*this), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
};

} // namespace

LauncherSymbolPicker::LauncherSymbolPicker(
    LauncherEditorPage& page, const LauncherCard& card, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_cardID(card.id)
{
    setObjectName(QStringLiteral("symbolPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("symbolSearchField"));
    m_search->setPlaceholderText(QStringLiteral("アイコンを検索（英語名）"));
    m_search->setClearButtonEnabled(true);
    header->addWidget(m_search, 1);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("symbolCategoryMenu"));
    m_category->setFixedWidth(120);
    m_category->addItem(LauncherEditorPresentation::allCategories());
    for (const LauncherSymbolCategory& category : LauncherSymbols::categories())
        m_category->addItem(category.name);
    header->addWidget(m_category);
    column->addLayout(header);

    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("symbolScroller"));
    m_scroller->setFixedHeight(200);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroller->setWidgetResizable(true);
    m_scroller->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(m_scroller->viewport());
    content->setAutoFillBackground(false);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(4);
    m_currentBox = new CurrentSymbolBox(content);
    auto* boxRow = new QHBoxLayout(m_currentBox);
    boxRow->setContentsMargins(6, 0, 6, 0);
    m_currentText = MumoText::make(QString(), 12, m_currentBox);
    m_currentText->setObjectName(QStringLiteral("currentSymbolText"));
    boxRow->addWidget(m_currentText, 1, Qt::AlignVCenter | Qt::AlignLeft);
    inner->addWidget(m_currentBox);
    m_grid = new LauncherSymbolGrid(content);
    inner->addWidget(m_grid, 0, Qt::AlignLeft | Qt::AlignTop);
    inner->addStretch(1);
    m_scroller->setWidget(content);
    // The grid's ten columns and the scroll bar set the picker's width.
    m_scroller->setMinimumWidth(
        m_grid->sizeHint().width() + 4 + m_scroller->verticalScrollBar()->sizeHint().width());
    column->addWidget(m_scroller);

    refresh(card);

    connect(m_search, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_page.setSymbolSearch(text); });
    connect(m_category, &QComboBox::activated, this,
        [this](int index) { m_page.setSymbolCategory(m_category->itemText(index)); });
    connect(m_grid, &LauncherSymbolGrid::symbolChosen, this,
        [this](const QString& symbol) { m_page.setSymbol(symbol); });
}

void LauncherSymbolPicker::refresh(const LauncherCard& card)
{
    m_cardID = card.id;
    if (m_search->text() != m_page.symbolSearch()) {
        const QSignalBlocker blocker(m_search);
        m_search->setText(m_page.symbolSearch());
    }
    {
        const QSignalBlocker blocker(m_category);
        m_category->setCurrentIndex(std::max(0, m_category->findText(m_page.symbolCategory())));
    }
    m_category->setEnabled(m_page.symbolSearch().isEmpty());
    const bool known = LauncherSymbols::isKnown(card.symbol);
    m_currentBox->setVisible(!known);
    m_currentText->setText(QStringLiteral("現在: ") + card.symbol);
    m_grid->setSymbols(m_page.filteredSymbols());
    m_grid->setCurrent(card.symbol);
}

} // namespace vocapel
