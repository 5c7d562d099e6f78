#include "Views/Updates/UpdateBannerContentView.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

// The capsule is dark in both appearances.
constexpr MumoColorToken messageColor{FloatingBarPalette::white, FloatingBarPalette::white};
constexpr MumoColorToken closeColor{FloatingBarPalette::gray, FloatingBarPalette::gray};

} // namespace

UpdateBannerContentView::UpdateBannerContentView(const UpdateBannerContent& content,
    std::function<void()> onOpen, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent)
    , m_onOpen(std::move(onOpen))
    , m_onDismiss(std::move(onDismiss))
    , m_message(new MumoText(QString(), this))
    , m_close(new MumoText(QStringLiteral("✕"), this))
{
    setObjectName(QStringLiteral("updateBannerContent"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The version comes from the downloaded feed: MumoText draws it as plain text.
    m_message->setObjectName(QStringLiteral("updateBannerMessage"));
    m_message->setColorToken(&messageColor);
    m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_close->setObjectName(QStringLiteral("updateBannerClose"));
    m_close->setColorToken(&closeColor);
    m_close->setAttribute(Qt::WA_TransparentForMouseEvents);
    setContent(content);
}

void UpdateBannerContentView::setContent(const UpdateBannerContent& content)
{
    m_content = content;
    m_message->setText(content.text);
    refreshFonts();
    setCursor(content.isClickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void UpdateBannerContentView::refreshFonts()
{
    m_message->setFont(MumoFont::scaled(*this, messagePoints));
    m_close->setFont(MumoFont::system(closePoints));
    layOut();
    update();
}

QSize UpdateBannerContentView::naturalSize() const
{
    const double textWidth = QFontMetricsF(m_message->font()).horizontalAdvance(m_content.text);
    return {int(std::ceil(textWidth)) + messageX + closeAreaWidth, height};
}

QSize UpdateBannerContentView::sizeWithin(int width) const
{
    const QSize natural = naturalSize();
    if (natural.width() <= width)
        return natural;
    const int messageWidth = std::max(1, width - messageX - closeAreaWidth);
    return {width, std::max(height, m_message->heightForWidth(messageWidth) + 2 * wrappedPadding)};
}

void UpdateBannerContentView::resizeEvent(QResizeEvent*)
{
    layOut();
}

void UpdateBannerContentView::layOut()
{
    const QRect bounds = rect();
    const int closeLeft = bounds.right() + 1 - closeAreaWidth;
    const int messageWidth = std::max(0, closeLeft - messageX);
    // Narrower than the message: it wraps instead of being cut.
    const bool wraps = messageWidth > 0 && bounds.width() < naturalSize().width();
    m_message->setWrapping(wraps);
    const int messageHeight
        = wraps ? m_message->heightForWidth(messageWidth) : m_message->sizeHint().height();
    m_message->setGeometry(
        messageX, (bounds.height() - messageHeight) / 2, messageWidth, messageHeight);
    const QSize close = m_close->sizeHint();
    m_close->setGeometry(closeLeft + (closeAreaWidth - close.width()) / 2,
        (bounds.height() - close.height()) / 2, close.width(), close.height());
}

void UpdateBannerContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF bounds = rect();
    const double radius = bounds.height() / 2;
    painter.setBrush(FloatingBarPalette::background.cgColor());
    painter.drawRoundedRect(bounds, radius, radius);
    painter.setBrush(FloatingBarPalette::green.cgColor());
    painter.drawEllipse(QRectF(dotX, (bounds.height() - dotSize) / 2, dotSize, dotSize));
}

void UpdateBannerContentView::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (!QRectF(rect()).contains(point))
        return;
    if (point.x() >= width() - closeAreaWidth) {
        if (m_onDismiss)
            m_onDismiss();
    } else if (m_content.isClickable && m_onOpen) {
        m_onOpen();
    }
}

} // namespace vocapel
