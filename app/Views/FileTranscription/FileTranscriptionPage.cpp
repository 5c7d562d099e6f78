#include "FileTranscriptionPage.h"

#include "Dictation/FileTranscriptionSupport.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "Views/FileTranscription/FileDropZone.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Panels/OutlinedSurface.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace vocapel {

namespace {

const QString copyTitle = QStringLiteral("コピー");
const QString copiedTitle = QStringLiteral("コピーしました");
const QString saveTitle = QStringLiteral("テキストで保存…");
const QString savedTitle = QStringLiteral("保存しました");

} // namespace

FileTranscriptionPage::FileTranscriptionPage(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    openPanel = [](QWidget* parent) {
        return QFileDialog::getOpenFileUrl(parent, QString(), QUrl(),
            QStringLiteral("音声ファイル (*.mp3 *.wav *.m4a *.MP3 *.WAV *.M4A)"));
    };
    savePanel = [](QWidget* parent, const QString& proposedName) {
        return QFileDialog::getSaveFileName(
            parent, QString(), proposedName, QStringLiteral("テキスト (*.txt)"));
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 0);
    column->setSpacing(12);
    column->addWidget(
        MumoText::make(QStringLiteral("ファイル文字起こし"), 20, this, nullptr, QFont::Bold));
    MumoText* description = MumoText::make(
        QStringLiteral("音声ファイルをドロップすると、音声入力と同じ整形で文字起こしします（"
                       "mp3 / wav / m4a・15MBまで）"),
        13, this, &Color::mumoSub);
    description->setWrapping(true);
    column->addWidget(description);

    auto* card = new MumoCard(this);
    QVBoxLayout* cardColumn = card->contentLayout();
    cardColumn->setSpacing(12);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(
        MumoText::make(QStringLiteral("整形モード"), 13, card, nullptr, QFont::DemiBold));
    m_modePicker = new QComboBox(card);
    m_modePicker->setFixedWidth(150);
    for (const FileTranscriptionMode& mode : FileTranscriptionMode::allOptions())
        m_modePicker->addItem(mode.title());
    modeRow->addWidget(m_modePicker);
    modeRow->addStretch();
    cardColumn->addLayout(modeRow);
    m_dropZone = new FileDropZone(state, card);
    cardColumn->addWidget(m_dropZone);
    column->addWidget(card);

    m_errorLine = MumoText::make(QString(), 12, this, &Color::mumoWarningText);
    m_errorLine->setMinimumScaleFactor(0.8);
    m_errorLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_errorLine);

    auto* resultColumn = new QVBoxLayout;
    resultColumn->setSpacing(4);
    m_fallbackNote
        = MumoText::make(APIKeyMessages::formattingFallback(), 12, this, &Color::mumoSub);
    resultColumn->addWidget(m_fallbackNote);
    auto* resultBox = new OutlinedSurface(this);
    resultBox->setFixedHeight(165);
    auto* boxLayout = new QVBoxLayout(resultBox);
    boxLayout->setContentsMargins(3, 3, 3, 3);
    m_resultEditor = new MumoTextEditor(resultBox);
    m_resultEditor->setFont(MumoFont::scaled(*m_resultEditor, 13));
    m_resultEditor->setPlaceholderText(QStringLiteral("ここに文字起こし結果が表示されます"));
    boxLayout->addWidget(m_resultEditor);
    resultColumn->addWidget(resultBox);
    column->addLayout(resultColumn);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_copyButton = new QPushButton(copyTitle, this);
    m_saveButton = new QPushButton(saveTitle, this);
    buttonRow->addWidget(m_copyButton);
    buttonRow->addWidget(m_saveButton);
    column->addLayout(buttonRow);
    column->addStretch();

    m_copyReset = new QTimer(this);
    m_copyReset->setSingleShot(true);
    m_copyReset->setInterval(confirmationMilliseconds);
    connect(m_copyReset, &QTimer::timeout, this, [this] { m_copyButton->setText(copyTitle); });
    m_saveReset = new QTimer(this);
    m_saveReset->setSingleShot(true);
    m_saveReset->setInterval(confirmationMilliseconds);
    connect(m_saveReset, &QTimer::timeout, this, [this] { m_saveButton->setText(saveTitle); });

    connect(m_modePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QList<FileTranscriptionMode> options = FileTranscriptionMode::allOptions();
        if (index >= 0 && index < options.size())
            m_state.fileTranscription().setFileTranscriptionMode(options[index]);
    });
    connect(m_resultEditor, &QPlainTextEdit::textChanged, this, [this] {
        m_state.fileTranscription().setFileTranscriptionResult(m_resultEditor->toPlainText());
    });
    connect(
        m_dropZone, &FileDropZone::chooseFileRequested, this, &FileTranscriptionPage::chooseFile);
    connect(m_copyButton, &QPushButton::clicked, this, &FileTranscriptionPage::copyResult);
    connect(m_saveButton, &QPushButton::clicked, this, &FileTranscriptionPage::saveResult);
    for (auto changed : {&FileTranscription::fileTranscriptionModeChanged,
             &FileTranscription::fileTranscriptionResultChanged,
             &FileTranscription::fileTranscriptionErrorChanged,
             &FileTranscription::fileTranscriptionUsedFallbackChanged})
        connect(&state.fileTranscription(), changed, this, &FileTranscriptionPage::showState);
    showState();
}

void FileTranscriptionPage::showState()
{
    const int modeIndex = int(FileTranscriptionMode::allOptions().indexOf(
        m_state.fileTranscription().fileTranscriptionMode()));
    if (modeIndex >= 0 && m_modePicker->currentIndex() != modeIndex)
        m_modePicker->setCurrentIndex(modeIndex);
    // Only a change from elsewhere is copied in: rewriting the editor while the user
    // types would move the cursor.
    if (m_resultEditor->toPlainText() != m_state.fileTranscription().fileTranscriptionResult())
        m_resultEditor->setPlainText(m_state.fileTranscription().fileTranscriptionResult());
    const bool hasResult = !m_state.fileTranscription().fileTranscriptionResult().isEmpty();
    m_copyButton->setEnabled(hasResult);
    m_saveButton->setEnabled(hasResult);
    m_fallbackNote->setVisible(m_state.fileTranscription().fileTranscriptionUsedFallback());
    showError();
}

void FileTranscriptionPage::showError()
{
    const std::optional<QString>& error = m_state.fileTranscription().fileTranscriptionError();
    m_errorLine->setVisible(error.has_value());
    m_errorLine->setText(error.value_or(QString()));
}

void FileTranscriptionPage::chooseFile()
{
    const QUrl url = openPanel(this);
    if (!url.isEmpty())
        m_state.fileTranscription().transcribeFile(url);
}

void FileTranscriptionPage::copyResult()
{
    if (m_state.fileTranscription().fileTranscriptionResult().isEmpty())
        return;
    m_state.fileTranscription().copyFileTranscriptionResult();
    m_copyButton->setText(copiedTitle);
    m_copyReset->start();
}

void FileTranscriptionPage::saveResult()
{
    if (m_state.fileTranscription().fileTranscriptionResult().isEmpty())
        return;
    m_saveReset->stop();
    m_saveButton->setText(saveTitle);
    const QString path = savePanel(this,
        FileTranscriptionSupport::defaultSaveFileName(
            m_state.fileTranscription().fileTranscriptionSourceFilename()));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray bytes = FileTranscriptionSupport::utf8LFData(
        m_state.fileTranscription().fileTranscriptionResult());
    const bool saved
        = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!saved) {
        m_state.shell().showErrorNotice(
            QStringLiteral("保存に失敗しました: ") + file.errorString());
        return;
    }
    m_saveButton->setText(savedTitle);
    m_saveReset->start();
}

void FileTranscriptionPage::resetTitles()
{
    m_copyReset->stop();
    m_saveReset->stop();
    m_copyButton->setText(copyTitle);
    m_saveButton->setText(saveTitle);
}

void FileTranscriptionPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_dropZone->setDropTargeted(false);
    resetTitles();
}

} // namespace vocapel
