#include "Views/Launcher/LauncherEditorCardVisual.h"

#include "Views/Kit/Controls/SymbolImages.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Launcher/LauncherKeyBadge.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace vocapel {

namespace {

constexpr double cornerRadius = 12;
constexpr double iconSide = 28;
constexpr double contentGap = 6;
constexpr double labelInset = 4;
constexpr double badgeInset = 4;
constexpr double badgePadding = 4;
constexpr double badgeHeight = 14;
constexpr double badgeMinimumScale = 0.8;
// The smallest a label gets at 100 %, as a share of its size.
constexpr double labelMinimumScale = 0.8;

} // namespace

LauncherLabelFit LauncherEditorCardVisual::labelDrawn(const QWidget& context) const
{
    // Two lines where one is too short, close together: with the icon they fill the cell
    // but for a point above and below. The cell keeps its size at a large text zoom, so
    // the label may shrink there as far as it does at 100 %: what shows whole at 100 %
    // shows whole at every zoom.
    LauncherLabelFit::Room room;
    room.width = side - 2 * labelInset;
    room.maxLines = 2;
    room.maxHeight = side - iconSide - contentGap - 2;
    room.lineSpacing = 1.2;
    room.minimumScale = labelMinimumScale / std::max(1.0, MumoEnvironment::fontScale(context));
    return LauncherLabelFit::fit(card.displayLabel(), MumoFont::scaled(context, 12), room);
}

LauncherEditorCardVisual::Outline LauncherEditorCardVisual::outline() const
{
    const bool emphasised = isSelected || isDropTargeted;
    if (isDragging)
        return {Qt::transparent, emphasised ? 1.5 : 1.0};
    if (emphasised)
        return {LauncherPalette::white(0.7), 1.5};
    return {LauncherPalette::cardBorder(), 1.0};
}

MumoRGB LauncherEditorCardVisual::cardColor() const
{
    return LauncherPalette::cardColor(card);
}

void LauncherEditorCardVisual::draw(QPainter& painter, const QWidget& context) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Outline line = outline();
    const double inset = line.width / 2;
    const QRectF face = QRectF(0, 0, side, side).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(
        isDragging ? LauncherPalette::emptyCell() : LauncherPalette::cardFill.cgColor());
    painter.setPen(line.color.alpha() == 0 ? QPen(Qt::NoPen) : QPen(line.color, line.width));
    painter.drawRoundedRect(face, cornerRadius, cornerRadius);
    if (isDragging) {
        painter.restore();
        return;
    }

    const QColor tint = cardColor().cgColor();
    const QFont labelFont = MumoFont::scaled(context, 12);
    const LauncherLabelFit label = labelDrawn(context);
    const double labelHeight = label.height();
    const double top = (side - iconSide - contentGap - labelHeight) / 2;
    const QRectF circle((side - iconSide) / 2, top, iconSide, iconSide);
    QColor circleFill = tint;
    circleFill.setAlphaF(0.22f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleFill);
    painter.drawEllipse(circle);
    const double zoom = MumoFont::pixelSize(labelFont) / 12;
    SymbolImages::draw(painter, circle, card.displaySymbol(), 14 * zoom, tint);

    painter.setPen(LauncherPalette::white(1));
    label.draw(painter, QPointF(labelInset, circle.bottom() + contentGap), side - 2 * labelInset);

    if (keyText.isEmpty()) {
        painter.restore();
        return;
    }
    // At a large zoom the key shrinks, down to 80 %, to fit the chip's height (and the
    // card's width) before it is cut.
    QFont keyFont = MumoFont::scaled(context, 12);
    const double room = side - 2 * badgeInset - 2 * badgePadding;
    const double natural = QFontMetricsF(keyFont).horizontalAdvance(keyText);
    const double fit = std::min(
        {1.0, badgeHeight / MumoFont::pixelSize(keyFont), natural > 0 ? room / natural : 1.0});
    if (fit < 1) {
        const double scale = std::max(badgeMinimumScale, fit);
        keyFont.setPixelSize(std::max(1, int(MumoFont::pixelSize(keyFont) * scale)));
    }
    const QFontMetricsF keyMetrics(keyFont);
    const QString key = keyMetrics.elidedText(keyText, Qt::ElideRight, room);
    LauncherKeyBadge{badgeInset, badgePadding, badgeHeight}.draw(painter, side, keyFont, key);
    painter.restore();
}

} // namespace vocapel
