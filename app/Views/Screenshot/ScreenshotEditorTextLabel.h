#pragma once

#include "Views/Kit/Style/MumoColorToken.h"

#include <QWidget>

namespace vocapel {

// One line of text in a colour token, left-aligned and vertically centred: the editor's
// width value and status line. Its font is set by the owner.
class ScreenshotEditorTextLabel final : public QWidget {
    Q_OBJECT

public:
    ScreenshotEditorTextLabel(const MumoColorToken& token, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MumoColorToken& m_token;
    QString m_text;
};

} // namespace vocapel
