#include "Views/Dictionary/DictionaryPage.h"

#include "History/History.h"
#include "State/AppState.h"
#include "Views/Dictionary/DictionaryTableModel.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Panels/MumoTable.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// A label and a fixed-width field in one row, 4 points apart.
QLineEdit* addLabeledField(
    QHBoxLayout& row, const QString& label, int width, const QString& placeholder, QWidget* parent)
{
    auto* pair = new QHBoxLayout;
    pair->setSpacing(4);
    MumoText* title = MumoText::make(label, 12, parent, &Color::mumoSub);
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pair->addWidget(title, 0, Qt::AlignVCenter);
    auto* field = new QLineEdit(parent);
    field->setFont(MumoFont::scaled(*field, 13));
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(width);
    pair->addWidget(field, 0, Qt::AlignVCenter);
    row.addLayout(pair);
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
            {QStringLiteral("表記"), 140},
            {QStringLiteral("読み"), 140},
            {QStringLiteral("誤認識例（|区切り）"), 0},
        },
        MumoTableMetrics{}, m_model, this);
    padded(m_table, 24, 1);

    auto* editor = new QHBoxLayout;
    editor->setContentsMargins(24, 0, 24, 0);
    m_surface
        = addLabeledField(*editor, QStringLiteral("表記"), 130, QStringLiteral("例: iPhone"), this);
    m_reading = addLabeledField(
        *editor, QStringLiteral("読み"), 130, QStringLiteral("例: あいふぉん"), this);
    m_wrongs = addLabeledField(*editor, QStringLiteral("誤認識例"), 220,
        QStringLiteral("例: アイフォン|アイホン（|区切り・空欄可）"), this);
    editor->addStretch();
    column->addLayout(editor);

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
    m_surface->setText(entry.surface);
    m_reading->setText(entry.reading);
    m_wrongs->setText(entry.wrongs.join(QLatin1Char('|')));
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
    m_surface->clear();
    m_reading->clear();
    m_wrongs->clear();
}

void DictionaryPage::focusSurfaceSoon()
{
    m_focusTimer->start();
}

} // namespace vocapel
