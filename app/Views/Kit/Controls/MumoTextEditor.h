#pragma once

#include <QPlainTextEdit>

namespace vocapel {

// A frameless plain-text editor that draws only its text, in the foreground colour of the
// window's appearance, over whatever surface lies behind it.
class MumoTextEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MumoTextEditor(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
