#include "Views/MainWindow/ThemeBackgroundView.h"

#include "Settings/ThemeCatalog.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"

#include <QEvent>
#include <QPainter>

namespace vocapel {

ThemeBackgroundView::ThemeBackgroundView(AppState& state, const QString& themeID, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_themeID(themeID)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new theme's pictures (or the same theme's, reloaded) show at once.
    connect(&state.shell(), &Shell::themeApplied, this, qOverload<>(&QWidget::update));
}

void ThemeBackgroundView::setThemeID(const QString& themeID)
{
    if (themeID == m_themeID)
        return;
    m_themeID = themeID;
    update();
}

void ThemeBackgroundView::paint(QPainter& painter, const QRectF& area, Shell& shell,
    const QString& themeID, bool dark, const QColor& base)
{
    painter.save();
    painter.fillRect(area, base);
    const QImage picture = shell.themeImage(
        themeID, dark ? ThemeAssets::Kind::backgroundDark : ThemeAssets::Kind::backgroundLight);
    if (!picture.isNull() && !area.isEmpty()) {
        const ThemeDefinition& theme = ThemeCatalog::definition(themeID);
        painter.setOpacity(dark ? theme.backgroundOpacityDark : theme.backgroundOpacityLight);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Filled: the picture covers the whole area and its overflow is cut off evenly.
        const QSizeF filled
            = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center() - QPointF(filled.width(), filled.height()) / 2, filled);
        painter.setClipRect(area, Qt::IntersectClip);
        painter.drawImage(target, picture);
    }
    painter.restore();
}

void ThemeBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_state) {
        painter.fillRect(rect(), Color::mumoBackground.color(*this));
        return;
    }
    paint(painter, rect(), m_state->shell(), m_themeID, isDarkAppearance(*this),
        Color::mumoBackground.color(*this));
}

void ThemeBackgroundView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Following the desktop, a switch to dark swaps the picture and its opacity.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange
        || event->type() == QEvent::StyleChange)
        update();
}

} // namespace vocapel
