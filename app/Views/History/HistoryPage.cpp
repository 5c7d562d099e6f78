#include "Views/History/HistoryPage.h"

#include "Dictation/DictationSession.h"
#include "History/History.h"
#include "Shell/Shell.h"
#include "Shell/WorkspaceOpening.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "Transcription/Retranscription.h"
#include "Views/History/HistoryTableModel.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Panels/MumoTable.h"
#include "Views/Kit/Panels/OutlinedSurface.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace vocapel {

namespace {

// 125 points hold a whole time stamp in the narrow system font of the design; wider
// fonts get the room they need, so the seconds are never cut.
int timestampColumnWidth(const QWidget& page)
{
    const QFontMetrics metrics(MumoFont::scaled(page, 12));
    return std::max(125, metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 2);
}

} // namespace

HistoryPage::HistoryPage(AppState& state, QWidget* parent)
    : QWidget(parent)
    , revealFile([shell = QPointer<Shell>(&state.shell()), &workspace = state.workspace()](
                     const QUrl& file) {
        workspace.reveal(file, [shell, file](bool shown) {
            // Nothing on this desktop shows files: the path at least, to open by hand.
            if (!shown && shell)
                shell->showInfoNotice(revealFailedNotice(file));
        });
    })
    , m_state(state)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 20);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(28, 0, 28, 0);
    header->addWidget(MumoText::make(QStringLiteral("履歴"), 20, this, nullptr, QFont::Bold), 0,
        Qt::AlignVCenter);
    header->addStretch();
    m_refreshButton = new QPushButton(QStringLiteral("更新"), this);
    header->addWidget(m_refreshButton, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_model = new HistoryTableModel(this);
    MumoTableMetrics metrics;
    metrics.horizontalPadding = 8;
    metrics.headerVerticalPadding = 6;
    metrics.spacing = 8;
    metrics.wrapsLastColumn = true;
    m_table = new MumoTable(
        {
            {QStringLiteral("日時"), timestampColumnWidth(*this)},
            {QStringLiteral("秒"), MumoEnvironment::zoomed(*this, 42), Qt::AlignTrailing},
            {QStringLiteral("録音"), MumoEnvironment::zoomed(*this, 44), Qt::AlignHCenter},
            {QStringLiteral("内容（ダブルクリックでコピー）"), 0},
        },
        metrics, m_model, this);
    auto* tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(24, 0, 24, 0);
    tableRow->addWidget(m_table);
    column->addLayout(tableRow, 1);

    MumoText* hint = MumoText::make(
        QStringLiteral("下のボックスで文章を直して「修正を辞書に学習」を押すと、直した単語が辞書に"
                       "登録されます"),
        12, this, &Color::mumoSub);
    hint->setWrapping(true);
    auto* hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(24, 0, 24, 0);
    hintRow->addWidget(hint);
    column->addLayout(hintRow);

    auto* editRow = new QHBoxLayout;
    editRow->setContentsMargins(24, 0, 24, 0);
    editRow->setSpacing(8);
    auto* box = new OutlinedSurface(this);
    // At least 100 points, as tall as the buttons beside it; the table takes the rest.
    box->setMinimumHeight(100);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(3, 3, 3, 3);
    m_correction = new MumoTextEditor(box);
    m_correction->setFont(MumoFont::scaled(*m_correction, 12));
    m_correction->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    boxLayout->addWidget(m_correction);
    editRow->addWidget(box, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    m_copyButton = new MumoButton(QStringLiteral("コピー"), AccentButtonStyle{13, 6}, this);
    m_learnButton = new QPushButton(QStringLiteral("修正を辞書に学習"), this);
    m_retranscribeButton = new QPushButton(QStringLiteral("再文字起こし"), this);
    m_revealButton = new QPushButton(QStringLiteral("音声ファイルを表示"), this);
    for (QAbstractButton* button :
        {m_copyButton, m_learnButton, m_retranscribeButton, m_revealButton})
        buttons->addWidget(button, 0, Qt::AlignHCenter);
    buttons->addStretch();
    editRow->addLayout(buttons);
    column->addLayout(editRow);

    connect(m_refreshButton, &QAbstractButton::clicked, this, &HistoryPage::reload);
    connect(m_table->view(), &QTableView::clicked, this,
        [this](const QModelIndex& index) { selectRow(index.row()); });
    connect(m_table->view(), &QTableView::doubleClicked, this,
        [this](const QModelIndex& index) { copyRow(index.row()); });
    connect(m_copyButton, &QAbstractButton::clicked, this, [this] {
        if (const auto record = selected())
            m_state.history().copyHistory(*record);
    });
    connect(m_learnButton, &QAbstractButton::clicked, this,
        [this] { m_state.history().learnFromCorrection(selected(), m_correction->toPlainText()); });
    connect(m_retranscribeButton, &QAbstractButton::clicked, this, [this] {
        if (const auto record = selected())
            m_state.retranscription().performRetranscription(
                *record, RetranscriptionDelivery::copy, false);
    });
    connect(m_revealButton, &QAbstractButton::clicked, this, &HistoryPage::revealRecording);
    connect(m_correction, &QPlainTextEdit::textChanged, this, &HistoryPage::reportCorrection);

    connect(&state.history(), &History::historyChanged, this, &HistoryPage::showHistory);
    connect(&state.history(), &History::pendingHistorySelectionIDChanged, this,
        &HistoryPage::selectPendingHistory);
    // What decides whether a retranscription may start.
    connect(&state.retranscription(), &Retranscription::retranscribingHistoryTimestampChanged, this,
        &HistoryPage::showButtons);
    connect(&state.dictation(), &DictationSession::phaseChanged, this, &HistoryPage::showButtons);
    connect(&state.dictation(), &DictationSession::busyChanged, this, &HistoryPage::showButtons);
    connect(&state.fileTranscription(), &FileTranscription::isFileTranscriptionProcessingChanged,
        this, &HistoryPage::showButtons);
    showHistory();
}

QString HistoryPage::revealFailedNotice(const QUrl& file)
{
    return QStringLiteral("音声ファイルを表示できませんでした（ファイルを表示できるアプリが"
                          "見つかりません）。ファイルの場所（選択してコピーできます）:\n")
        + QDir::toNativeSeparators(file.toLocalFile());
}

QString HistoryPage::boxText(const HistoryRecord& record)
{
    return record.isFailed() ? record.error.value_or(QString()) : record.text;
}

void HistoryPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    reload();
    // A reload that found nothing new changes nothing, yet a pending record is due now.
    selectPendingHistory();
}

void HistoryPage::reload()
{
    m_state.history().refreshHistory();
}

void HistoryPage::showHistory()
{
    const QList<HistoryRecord>& records = m_state.history().history();
    QList<bool> kept;
    kept.reserve(records.size());
    for (const HistoryRecord& record : records)
        kept.append(m_state.history().keepsRecording(record));
    m_model->setRecords(records, kept);
    // The box follows its record only where the record itself changed (a retranscription of
    // it, the box's own learning): a new dictation or any other record's change leaves an
    // unsaved edit in the box alone.
    if (const auto record = selected()) {
        const QString text = boxText(*record);
        if (text != m_loadedBoxText) {
            m_loadedBoxText = text;
            m_correction->setPlainText(text);
        }
    }
    reportCorrection();
    showButtons();
    // A hidden table cannot scroll yet: the page's appearance selects the pending record.
    if (isVisible())
        selectPendingHistory();
}

void HistoryPage::reportCorrection()
{
    // Typed over what the record put in; also when the record has left the list since,
    // which leaves the text in the box alone.
    m_state.shell().setHoldsUnsavedInput(
        UnsavedInput::historyCorrection, m_correction->toPlainText() != m_loadedBoxText);
}

std::optional<HistoryRecord> HistoryPage::selected() const
{
    if (!m_selectedTimestamp)
        return std::nullopt;
    return m_state.history().historyRecord(*m_selectedTimestamp);
}

void HistoryPage::selectRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        select(m_model->record(row));
}

void HistoryPage::copyRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const HistoryRecord record = m_model->record(row);
    m_state.history().copyHistory(record);
    select(record);
}

void HistoryPage::select(const HistoryRecord& record)
{
    m_selectedTimestamp = record.ts;
    m_model->setSelectedTimestamp(record.ts);
    m_loadedBoxText = boxText(record);
    m_correction->setPlainText(m_loadedBoxText);
    showButtons();
}

void HistoryPage::selectPendingHistory()
{
    const std::optional<QString> pending = m_state.history().pendingHistorySelectionID();
    if (!pending)
        return;
    const int row = m_model->rowOf(*pending);
    // Not loaded yet: it stays pending for a later change of the history.
    if (row < 0)
        return;
    select(m_model->record(row));
    m_table->view()->scrollTo(m_model->index(row, 0));
    // A page that has just appeared lays out and measures its wrapped rows only after this:
    // scroll once more when that is done, to wherever the record's row is by then.
    QTimer::singleShot(0, m_table->view(), [this, ts = *pending] {
        if (const int shown = m_model->rowOf(ts); shown >= 0)
            m_table->view()->scrollTo(m_model->index(shown, 0));
    });
    m_state.history().setPendingHistorySelectionID(std::nullopt);
}

void HistoryPage::showButtons()
{
    const std::optional<HistoryRecord> record = selected();
    const bool usable = record && !record->isFailed();
    m_copyButton->setEnabled(usable);
    m_learnButton->setEnabled(usable);
    const bool kept = record && m_state.history().keepsRecording(*record);
    m_retranscribeButton->setVisible(kept);
    m_revealButton->setVisible(kept);
    if (!kept)
        return;
    const Retranscription& retranscription = m_state.retranscription();
    m_retranscribeButton->setText(retranscription.retranscribingHistoryTimestamp() == record->ts
            ? QStringLiteral("再文字起こし中…")
            : QStringLiteral("再文字起こし"));
    m_retranscribeButton->setEnabled(retranscription.canRetranscribe(*record));
}

void HistoryPage::revealRecording()
{
    const std::optional<HistoryRecord> record = selected();
    if (!record)
        return;
    // The file may have gone since the page was drawn.
    if (const std::optional<QUrl> url = m_state.history().existingRecordingURL(*record))
        revealFile(*url);
}

} // namespace vocapel
