#include "Views/MainWindow/ThemeStickerView.h"

#include "Shell/Shell.h"
#include "State/AppState.h"

#include <QBitmap>
#include <QPainter>

namespace vocapel {

ThemeStickerView::ThemeStickerView(AppState& state, Side side, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_side(side)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(96, 96);
    connect(&state, &AppState::configChanged, this, qOverload<>(&QWidget::update));
}

ThemeAssets::Kind ThemeStickerView::kind() const
{
    return m_side == Side::left ? ThemeAssets::Kind::stickerLeft : ThemeAssets::Kind::stickerRight;
}

QRegion ThemeStickerView::opaqueRegion() const
{
    if (!m_state)
        return {};
    const QImage picture = m_state->shell().themeImage(m_state->config().theme, kind());
    if (picture.isNull() || size().isEmpty())
        return {};
    QImage drawn(size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        drawPicture(painter, picture);
    }
    // The alpha mask keeps the pixels of at least half opacity.
    return QRegion(QBitmap::fromImage(drawn.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void ThemeStickerView::paintEvent(QPaintEvent*)
{
    if (!m_state)
        return;
    const QImage picture = m_state->shell().themeImage(m_state->config().theme, kind());
    if (picture.isNull())
        return;
    QPainter painter(this);
    drawPicture(painter, picture);
}

void ThemeStickerView::drawPicture(QPainter& painter, const QImage& picture) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(
        QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, picture);
}

} // namespace vocapel
