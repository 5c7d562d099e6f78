#pragma once

#include <QDialog>

class QPushButton;

namespace vocapel {

class MumoButton;
class MumoText;
class MumoTextEditor;

// The editor of one custom slot's instruction: it starts with the complete instruction
// (the built-in one for a slot that keeps the default), "デフォルトに戻す" puts the built-in
// one back, "キャンセル" (Escape) drops the edits and "OK" (Return outside the text) hands
// over the text to store, empty when it is the built-in instruction. Modal over the page.
class CustomPromptEditorSheet final : public QDialog {
    Q_OBJECT

public:
    // `index`: the slot, 0 to 4; `text`: what the editor starts with.
    CustomPromptEditorSheet(int index, const QString& text, QWidget* parent = nullptr);

    int index() const { return m_index; }
    QString text() const;
    MumoText* title() const { return m_title; }
    MumoTextEditor* editor() const { return m_editor; }
    QPushButton* defaultButton() const { return m_restore; }
    QPushButton* cancelButton() const { return m_cancel; }
    MumoButton* okButton() const { return m_ok; }

signals:
    // "OK": the text the slot is to store.
    void saved(const QString& stored);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    MumoText* m_title = nullptr;
    MumoTextEditor* m_editor = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_cancel = nullptr;
    MumoButton* m_ok = nullptr;
};

} // namespace vocapel
