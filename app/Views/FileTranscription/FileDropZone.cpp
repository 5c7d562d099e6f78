#include "FileDropZone.h"

#include "Dictation/DictationSession.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "Views/FileTranscription/FileDropSupport.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QDragEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace vocapel {

namespace {

MumoText* label(const QString& text, double points, QFont::Weight weight, QWidget* parent,
    const MumoColorToken* color = nullptr)
{
    auto* result = new MumoText(text, parent);
    result->setFont(MumoFont::scaled(*result, points, weight));
    result->setColorToken(color);
    return result;
}

// A centred column with `spacing` between its items.
QVBoxLayout* centredColumn(QWidget* page, int spacing)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addStretch();
    return column;
}

} // namespace

FileDropZone::FileDropZone(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setAcceptDrops(true);
    m_stack = new QStackedLayout(this);

    auto* prompt = new QWidget(this);
    QVBoxLayout* promptColumn = centredColumn(prompt, 7);
    promptColumn->addWidget(
        label(QStringLiteral("🎧"), 28, QFont::Normal, prompt), 0, Qt::AlignHCenter);
    promptColumn->addWidget(
        label(QStringLiteral("ここに音声ファイルをドロップ"), 15, QFont::DemiBold, prompt), 0,
        Qt::AlignHCenter);
    promptColumn->addWidget(
        label(QStringLiteral("または"), 12, QFont::Normal, prompt, &Color::mumoSub), 0,
        Qt::AlignHCenter);
    m_chooseButton = new QPushButton(QStringLiteral("ファイルを選ぶ…"), prompt);
    promptColumn->addWidget(m_chooseButton, 0, Qt::AlignHCenter);
    promptColumn->addStretch();
    connect(m_chooseButton, &QPushButton::clicked, this, &FileDropZone::chooseFileRequested);

    auto* progress = new QWidget(this);
    QVBoxLayout* progressColumn = centredColumn(progress, 10);
    auto* spinner = new QProgressBar(progress);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(80, 6);
    progressColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    m_progressLabel = label(QString(), 15, QFont::DemiBold, progress);
    progressColumn->addWidget(m_progressLabel, 0, Qt::AlignHCenter);
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), progress);
    progressColumn->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
    progressColumn->addStretch();
    connect(m_cancelButton, &QPushButton::clicked, this,
        [this] { m_state.fileTranscription().cancelFileTranscription(); });

    m_stack->addWidget(prompt);
    m_stack->addWidget(progress);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto follow = [this] {
        showProcessing();
        // Whatever hovered stops counting once something is processing.
        setDropTargeted(m_dropTargeted);
    };
    FileTranscription* files = &state.fileTranscription();
    connect(files, &FileTranscription::isFileTranscriptionProcessingChanged, this, follow);
    connect(files, &FileTranscription::fileTranscriptionFilenameChanged, this, follow);
    connect(&state.dictation(), &DictationSession::phaseChanged, this, follow);
    showProcessing();
}

QSize FileDropZone::sizeHint() const
{
    // 160 points at the design size; a larger text zoom needs room for the whole prompt
    // and a band above and below it inside the dashed outline (a stacked layout gives its
    // pages the whole rectangle, so the band is added here). Asked when laid out, so the
    // fonts the window gives the buttons afterwards count too.
    constexpr int band = 16;
    return {QWidget::sizeHint().width(), std::max(160, m_stack->sizeHint().height() + 2 * band)};
}

QSize FileDropZone::minimumSizeHint() const
{
    return {QWidget::minimumSizeHint().width(), sizeHint().height()};
}

bool FileDropZone::isBusy() const
{
    return m_state.fileTranscription().isFileTranscriptionProcessing()
        || m_state.dictation().phase().is<AppPhase::Processing>();
}

void FileDropZone::setDropTargeted(bool targeted)
{
    const bool value = targeted && !isBusy();
    if (value == m_dropTargeted)
        return;
    m_dropTargeted = value;
    update();
}

void FileDropZone::showProcessing()
{
    const FileTranscription& files = m_state.fileTranscription();
    const bool processing = files.isFileTranscriptionProcessing();
    m_stack->setCurrentIndex(processing ? 1 : 0);
    m_progressLabel->setText(QStringLiteral("✨ 整えています…（") + files.fileTranscriptionFilename()
        + QStringLiteral("）"));
}

void FileDropZone::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(area, 12, 12);
    if (m_dropTargeted)
        painter.fillPath(shape, Color::mumoAccentSoft.color(*this));
    QPen outline(
        Color::mumoAccent.color(*this), 2, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths are in line widths: 8 on, 6 off.
    outline.setDashPattern({4, 3});
    painter.setPen(outline);
    painter.drawPath(shape);
}

void FileDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    if (isBusy() || !FileDropSupport::firstFileUrl(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTargeted(true);
}

void FileDropZone::dragMoveEvent(QDragMoveEvent* event)
{
    if (isBusy()) {
        event->ignore();
        setDropTargeted(false);
        return;
    }
    event->acceptProposedAction();
}

void FileDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargeted(false);
}

void FileDropZone::dropEvent(QDropEvent* event)
{
    setDropTargeted(false);
    const std::optional<QUrl> url
        = isBusy() ? std::nullopt : FileDropSupport::firstFileUrl(event->mimeData());
    if (!url) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_state.fileTranscription().transcribeFile(*url);
}

} // namespace vocapel
