#pragma once

#include <QWidget>

class QPushButton;
class QStackedLayout;

namespace vocapel {

class AppState;
class MumoText;

// The file page's drop area: a dashed rounded outline that takes dropped files (lit while
// an acceptable drag hovers), with the prompt and the open button, or the progress of the
// running file with its cancel button. Never lights or takes a drop while a file or a
// dictation is processing.
class FileDropZone : public QWidget {
    Q_OBJECT

public:
    explicit FileDropZone(AppState& state, QWidget* parent = nullptr);

    bool isDropTargeted() const { return m_dropTargeted; }
    // Stores the hover flag, forced false while something is processing.
    void setDropTargeted(bool targeted);
    QPushButton* chooseButton() const { return m_chooseButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    MumoText* progressLabel() const { return m_progressLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The open button was pressed.
    void chooseFileRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A file or a dictation is being processed.
    bool isBusy() const;
    void showProcessing();

    AppState& m_state;
    bool m_dropTargeted = false;
    QStackedLayout* m_stack;
    QPushButton* m_chooseButton;
    QPushButton* m_cancelButton;
    MumoText* m_progressLabel;
};

} // namespace vocapel
