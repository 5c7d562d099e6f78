#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace vocapel {

class AppState;
class FileDropZone;
class MumoText;

// The main window's page for transcribing audio files: the mode picker, the drop zone,
// the error line, the editable result and its copy and save buttons. It only shows the
// state's file-transcription fields and calls its operations.
class FileTranscriptionPage : public QWidget {
    Q_OBJECT

public:
    // Shows the open panel; an empty URL when the user cancels.
    using OpenPanel = std::function<QUrl(QWidget* parent)>;
    // Shows the save panel with a proposed name; an empty text when the user cancels.
    using SavePanel = std::function<QString(QWidget* parent, const QString& proposedName)>;

    explicit FileTranscriptionPage(AppState& state, QWidget* parent = nullptr);

    // The panels, replaceable for tests.
    OpenPanel openPanel;
    SavePanel savePanel;

    void chooseFile();
    void copyResult();
    void saveResult();

    FileDropZone* dropZone() const { return m_dropZone; }
    QComboBox* modePicker() const { return m_modePicker; }
    MumoText* errorLine() const { return m_errorLine; }
    MumoText* fallbackNote() const { return m_fallbackNote; }
    QPlainTextEdit* resultEditor() const { return m_resultEditor; }
    QPushButton* copyButton() const { return m_copyButton; }
    QPushButton* saveButton() const { return m_saveButton; }

    // How long "コピーしました" and "保存しました" stay.
    static constexpr int confirmationMilliseconds = 1500;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showState();
    void showError();
    void resetTitles();

    AppState& m_state;
    FileDropZone* m_dropZone;
    QComboBox* m_modePicker;
    MumoText* m_errorLine;
    MumoText* m_fallbackNote;
    QPlainTextEdit* m_resultEditor;
    QPushButton* m_copyButton;
    QPushButton* m_saveButton;
    QTimer* m_copyReset;
    QTimer* m_saveReset;
};

} // namespace vocapel
