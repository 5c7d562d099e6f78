#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextDocument>
#include <QWidget>

namespace vocapel {

// A text of differently coloured runs in one font, wrapped to the offered width (also
// inside words, for texts without spaces) with extra space between its lines.
class WrappingTextBlock : public QWidget {
public:
    struct Run {
        QString text;
        QColor color;
    };

    WrappingTextBlock(QFont font, double lineSpacing, QWidget* parent = nullptr);

    void setRuns(const QList<Run>& runs);
    const QList<Run>& runs() const { return m_runs; }
    // The text of all runs joined.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_lineSpacing;
    QList<Run> m_runs;
    mutable QTextDocument m_document;
};

} // namespace vocapel
