#pragma once

#include "Shell/Settings/PromptSheetTargets.h"

#include <QDialog>

class QPushButton;

namespace vocapel {

class MumoButton;
class MumoText;
class MumoTextEditor;

// The read-only look at a prompt as it would be sent: the title of its kind, the note on
// what was filled in, the prompt as plain selectable text, "コピー" and "閉じる" (Return).
// Modal over the settings page.
class PromptPreviewSheet final : public QDialog {
    Q_OBJECT

public:
    explicit PromptPreviewSheet(const PromptPreviewTarget& target, QWidget* parent = nullptr);

    const PromptPreviewTarget& target() const { return m_target; }
    MumoText* title() const { return m_title; }
    MumoTextEditor* promptBox() const { return m_prompt; }
    QPushButton* copyButton() const { return m_copy; }
    MumoButton* closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PromptPreviewTarget m_target;
    MumoText* m_title = nullptr;
    MumoTextEditor* m_prompt = nullptr;
    QPushButton* m_copy = nullptr;
    MumoButton* m_close = nullptr;
};

} // namespace vocapel
