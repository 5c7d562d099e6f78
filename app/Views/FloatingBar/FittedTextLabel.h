#pragma once

#include "Views/FloatingBar/BarTextFit.h"

#include <QLabel>
#include <QStringList>
#include <optional>

class QFontMetricsF;
class QTextLayout;

namespace vocapel {

// One text of the floating bar, drawn whole as the bar fits it (BarTextFit): in its font,
// on one line or wrapped, top-aligned in the label's height. Only when the label is lower
// than the text (the bar has no more room on its screen) is the text cut, and then it ends
// with "…", so a cut is never silent; a text that already ends with "…」" (a quoted
// excerpt) keeps that ending and loses characters before it instead. The label's own text
// is always the whole text.
class FittedTextLabel : public QLabel {
    Q_OBJECT

public:
    explicit FittedTextLabel(QWidget* parent = nullptr);

    void setWholeText(const QString& text);
    const QString& wholeText() const { return m_whole; }
    // How the text is drawn; the label takes the fitted height unless `height` is given.
    void setFit(const BarTextFit::Fitted& fit, std::optional<int> height = std::nullopt);
    const BarTextFit::Fitted& fit() const { return m_fit; }
    // The lines as drawn at the current size.
    const QStringList& drawnLines() const { return m_drawn; }
    // Whether the label shows less than the whole text.
    bool isCut() const { return m_cut; }

    // `text` as it fits into `width` with `metrics` on one line, cut between characters.
    static QString fitted(const QString& text, const QFontMetricsF& metrics, qreal width);

signals:
    // The label was cut, or shows all of its text again.
    void fitChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refit();

    QString m_whole;
    BarTextFit::Fitted m_fit;
    QStringList m_drawn;
    bool m_cut = false;
    QSize m_fittedSize;
};

} // namespace vocapel
