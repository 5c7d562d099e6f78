#pragma once

#include "Views/Kit/Style/MumoColorToken.h"

#include <QString>
#include <QWidget>

namespace vocapel {

// A text drawn in a colour token (by default the foreground its ancestors hand down) and
// in the widget's font (inherited unless set). One line per "\n"-separated line: with a
// minimum scale factor a line too wide first shrinks down to that factor and is then cut
// with "…"; with wrapping the lines wrap to the width offered instead.
class MumoText : public QWidget {
    Q_OBJECT

public:
    explicit MumoText(const QString& text = {}, QWidget* parent = nullptr);
    // A text in the system font at `points` times the zoom, in `color` (null: inherited).
    static MumoText* make(const QString& text, double points, QWidget* parent,
        const MumoColorToken* color = nullptr, QFont::Weight weight = QFont::Normal);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Null: the inherited foreground.
    void setColorToken(const MumoColorToken* token);
    void setMinimumScaleFactor(double factor);
    void setWrapping(bool wrapping);

    // The font the text is drawn in at the current width, after any shrinking.
    QFont drawnFont() const;
    // The lines as drawn at the current width (shrunk text cut with "…").
    QStringList drawnLines() const;
    QColor drawnColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrapping; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSizeF extent(const QFont& font) const;
    QSizeF naturalSize() const;
    int wrapFlags() const;
    // The lines of unwrapped text in `drawn`, each cut with "…" to the width.
    QStringList linesIn(const QFont& drawn) const;

    QString m_text;
    const MumoColorToken* m_token = nullptr;
    double m_minimumScaleFactor = 1.0;
    bool m_wrapping = false;
};

} // namespace vocapel
