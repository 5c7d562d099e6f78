#pragma once

#include <QLabel>

class QFontMetricsF;

namespace vocapel {

// One line of the floating bar. It keeps the whole text and shows what its width holds: a
// text that does not fit ends with "…", so a cut is never silent. A text that already ends
// with "…」" (a quoted excerpt) keeps that ending and loses characters before it instead.
class FittedLineLabel : public QLabel {
    Q_OBJECT

public:
    explicit FittedLineLabel(QWidget* parent = nullptr);

    void setWholeText(const QString& text);
    const QString& wholeText() const { return m_whole; }
    // Whether the line shows less than the whole text.
    bool isCut() const { return text() != m_whole; }

    // `text` as it fits into `width` with `metrics`, cut between characters.
    static QString fitted(const QString& text, const QFontMetricsF& metrics, qreal width);

signals:
    // The shown text changed: the line was cut, or shows more or all of its text again.
    void fitChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refit();

    QString m_whole;
    int m_fittedWidth = -1;
};

} // namespace vocapel
