#include "Views/Dictionary/DictionaryPage.h"

#include "History/History.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Dictionary/DictionaryTableModel.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Panels/MumoTable.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

// The width of a field that shows `text` whole.
int fieldWidthFor(const QLineEdit& field, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QMargins margins = field.textMargins();
    // The field keeps two pixels on each side of its text.
    const int advance = int(std::ceil(QFontMetricsF(field.font()).horizontalAdvance(text)));
    const QSize contents(
        advance + 2 * 2 + margins.left() + margins.right(), field.fontMetrics().height());
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &field).width();
}

// A label and a field, 4 points apart, the field `width` points wide (more at a larger text
// zoom, and wide enough for its placeholder), side by side in `row`.
QLineEdit* addLabeledField(
    FlowRow& row, const QString& label, int width, const QString& placeholder, QWidget* parent)
{
    auto* pairBox = new QWidget(parent);
    auto* pair = new QHBoxLayout(pairBox);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(4);
    MumoText* title = MumoText::make(label, 12, pairBox, &Color::mumoSub);
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pair->addWidget(title, 0, Qt::AlignVCenter);
    auto* field = new QLineEdit(pairBox);
    field->setFont(MumoFont::scaled(*field, 13));
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(
        std::max(MumoEnvironment::zoomed(*parent, width), fieldWidthFor(*field, placeholder)));
    pair->addWidget(field, 0, Qt::AlignVCenter);
    row.addWidget(pairBox);
    return field;
}

} // namespace

DictionaryPage::DictionaryPage(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 20);
    column->setSpacing(8);
    auto padded = [&](QWidget* widget, int sides, int stretch = 0) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(sides, 0, sides, 0);
        row->addWidget(widget);
        column->addLayout(row, stretch);
    };
    padded(MumoText::make(QStringLiteral("辞書"), 20, this, nullptr, QFont::Bold), 28);
    padded(MumoText::make(QStringLiteral("保存した瞬間から次の入力に反映されます（再起動不要）"),
               12, this, &Color::mumoSub),
        28);

    m_model = new DictionaryTableModel(this);
    m_table = new MumoTable(
        {
            {QStringLiteral("表記"), MumoEnvironment::zoomed(*this, 140)},
            {QStringLiteral("読み"), MumoEnvironment::zoomed(*this, 140)},
            {QStringLiteral("誤認識例（|区切り）"), 0},
        },
        MumoTableMetrics{}, m_model, this);
    padded(m_table, 24, 1);

    // The fields go on in a further line where a large text zoom leaves no room.
    auto* editorBox = new QWidget(this);
    auto* editor = new FlowRow(editorBox);
    editor->setContentsMargins(24, 0, 24, 0);
    m_surface
        = addLabeledField(*editor, QStringLiteral("表記"), 130, QStringLiteral("例: iPhone"), this);
    m_reading = addLabeledField(
        *editor, QStringLiteral("読み"), 130, QStringLiteral("例: あいふぉん"), this);
    m_wrongs = addLabeledField(*editor, QStringLiteral("誤認識例"), 220,
        QStringLiteral("例: アイフォン|アイホン（|区切り・空欄可）"), this);
    column->addWidget(editorBox);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    m_saveButton = new MumoButton(QStringLiteral("＋ 追加 / 更新"), AccentButtonStyle{13, 6}, this);
    m_deleteButton = new QPushButton(QStringLiteral("削除"), this);
    buttons->addWidget(m_saveButton, 0, Qt::AlignVCenter);
    buttons->addWidget(m_deleteButton, 0, Qt::AlignVCenter);
    buttons->addStretch();
    column->addLayout(buttons);

    m_focusTimer = new QTimer(this);
    m_focusTimer->setSingleShot(true);
    m_focusTimer->setInterval(focusDelayMilliseconds);
    connect(m_focusTimer, &QTimer::timeout, this, [this] { m_surface->setFocus(); });

    connect(m_table->view(), &QTableView::clicked, this,
        [this](const QModelIndex& index) { selectRow(index.row()); });
    connect(m_saveButton, &QAbstractButton::clicked, this, &DictionaryPage::save);
    for (QLineEdit* field : {m_surface, m_reading, m_wrongs})
        connect(field, &QLineEdit::textChanged, this, &DictionaryPage::reportTyped);
    connect(m_deleteButton, &QAbstractButton::clicked, this, &DictionaryPage::deleteSelected);
    connect(&state.history(), &History::dictionaryChanged, this,
        [this] { m_model->setEntries(m_state.history().dictionary()); });
    connect(&state.history(), &History::dictionaryFocusRequestChanged, this, [this] {
        if (isVisible())
            focusSurfaceSoon();
    });
    m_model->setEntries(state.history().dictionary());
}

void DictionaryPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Changes made elsewhere (learning, an edited file) show up whenever the page appears.
    m_state.history().refreshDictionary();
    focusSurfaceSoon();
}

void DictionaryPage::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DictionaryEntry entry = m_model->entry(row);
    setSelectedSurface(entry.surface);
    m_loaded = {entry.surface, entry.reading, entry.wrongs.join(QLatin1Char('|'))};
    m_surface->setText(m_loaded[0]);
    m_reading->setText(m_loaded[1]);
    m_wrongs->setText(m_loaded[2]);
    reportTyped();
}

void DictionaryPage::save()
{
    if (!m_state.history().upsertDictionary(m_surface->text(), m_reading->text(), m_wrongs->text()))
        return;
    clearEditor();
    focusSurfaceSoon();
}

void DictionaryPage::deleteSelected()
{
    if (m_selectedSurface)
        m_state.history().deleteDictionary(*m_selectedSurface);
    clearEditor();
}

void DictionaryPage::setSelectedSurface(const std::optional<QString>& surface)
{
    m_selectedSurface = surface;
    m_model->setSelectedSurface(surface);
}

void DictionaryPage::clearEditor()
{
    setSelectedSurface(std::nullopt);
    m_loaded = {QString(), QString(), QString()};
    m_surface->clear();
    m_reading->clear();
    m_wrongs->clear();
    reportTyped();
}

void DictionaryPage::reportTyped()
{
    const QStringList shown{m_surface->text(), m_reading->text(), m_wrongs->text()};
    m_state.shell().setHoldsUnsavedInput(UnsavedInput::dictionaryEntry, shown != m_loaded);
}

void DictionaryPage::focusSurfaceSoon()
{
    m_focusTimer->start();
}

} // namespace vocapel
