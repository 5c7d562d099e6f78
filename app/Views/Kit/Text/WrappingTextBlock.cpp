#include "Views/Kit/Text/WrappingTextBlock.h"

#include "Views/Kit/Text/DrawnTextAccessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <cmath>

namespace vocapel {

WrappingTextBlock::WrappingTextBlock(QFont font, double lineSpacing, QWidget* parent)
    : QWidget(parent)
    , m_lineSpacing(lineSpacing)
{
    DrawnTextAccessibility::ensureInstalled();
    m_document.setDefaultFont(font);
    m_document.setDocumentMargin(0);
    QTextOption option = m_document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document.setDefaultTextOption(option);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WrappingTextBlock::setRuns(const QList<Run>& runs)
{
    m_runs = runs;
    m_document.clear();
    QTextCursor cursor(&m_document);
    QTextBlockFormat block;
    block.setLineHeight(m_lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(block);
    for (const Run& run : runs) {
        QTextCharFormat format;
        format.setForeground(run.color);
        // Line breaks in the text become paragraphs of the same spacing.
        cursor.insertText(run.text, format);
    }
    updateGeometry();
    update();
}

QString WrappingTextBlock::text() const
{
    QString joined;
    for (const Run& run : m_runs)
        joined += run.text;
    return joined;
}

int WrappingTextBlock::heightForWidth(int width) const
{
    m_document.setTextWidth(width);
    return int(std::ceil(m_document.size().height()));
}

QSize WrappingTextBlock::sizeHint() const
{
    const int width = std::max(1, this->width());
    return QSize(width, heightForWidth(width));
}

QSize WrappingTextBlock::minimumSizeHint() const
{
    return QSize(0, heightForWidth(std::max(1, width())));
}

void WrappingTextBlock::resizeEvent(QResizeEvent*)
{
    m_document.setTextWidth(width());
}

void WrappingTextBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_document.setTextWidth(width());
    m_document.drawContents(&painter);
}

} // namespace vocapel
