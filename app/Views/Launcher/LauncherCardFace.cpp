#include "Views/Launcher/LauncherCardFace.h"

#include "Views/Kit/Controls/SymbolImages.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Launcher/LauncherKeyBadge.h"
#include "Views/Launcher/LauncherLabelFit.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>

namespace vocapel {

namespace {

constexpr double padding = 8;
constexpr double iconSide = 40;
constexpr double iconGap = 8;
constexpr double labelInset = 8;
constexpr double noteGap = 4;
constexpr double cornerRadius = 12;
constexpr double noteMinimumScale = 0.6;

const QString unknownNote = QStringLiteral("（この版では使えません）");

// Lays `text` out in lines of at most `width`, centred, breaking between words where it
// can and anywhere else where it must. Returns the height.
double layOut(QTextLayout& layout, double width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// The note's font: the size that fits one line of `width`, at most 60 % smaller.
QFont noteFont(const QWidget& context, double width)
{
    QFont font = MumoFont::scaled(context, 12);
    const double natural = QFontMetricsF(font).horizontalAdvance(unknownNote);
    if (natural > width) {
        const double scale = std::max(noteMinimumScale, width / natural);
        font.setPixelSize(std::max(1, int(MumoFont::pixelSize(font) * scale)));
    }
    return font;
}

struct LaidOutText {
    LauncherLabelFit label;
    std::unique_ptr<QTextLayout> note;
    double height = 0;
};

LaidOutText layOutText(const LauncherCardFace& face, const QWidget& context)
{
    const double width = LauncherCardFace::side - 2 * labelInset;
    LaidOutText text;
    LauncherLabelFit::Room room;
    room.width = width;
    room.maxLines = face.labelLines;
    text.label = LauncherLabelFit::fit(face.card.displayLabel(), face.labelFont(context), room);
    text.height = text.label.height();
    if (face.card.isUnknown()) {
        if (face.labelLines > 0) {
            const QFont font = noteFont(context, width);
            const QString note = QFontMetricsF(font).elidedText(unknownNote, Qt::ElideRight, width);
            text.note = std::make_unique<QTextLayout>(note, font);
        } else {
            text.note = std::make_unique<QTextLayout>(unknownNote, MumoFont::scaled(context, 12));
        }
        text.height += noteGap + layOut(*text.note, width);
    }
    return text;
}

} // namespace

QFont LauncherCardFace::labelFont(const QWidget& context)
{
    return MumoFont::scaled(context, 13);
}

double LauncherCardFace::labelTextHeight(const QWidget& context) const
{
    return layOutText(*this, context).height;
}

LauncherLabelFit LauncherCardFace::labelDrawn(const QWidget& context) const
{
    return layOutText(*this, context).label;
}

QStringList LauncherCardFace::labelLinesDrawn(const QWidget& context) const
{
    return labelDrawn(context).lines;
}

void LauncherCardFace::draw(QPainter& painter, const QWidget& context) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = LauncherPalette::cardColor(card).cgColor();
    const QRectF face(0, 0, side, side);
    painter.setBrush(
        (hovered ? LauncherPalette::cardFillHover : LauncherPalette::cardFill).cgColor());
    if (selected) {
        painter.setPen(QPen(LauncherPalette::white(0.7), 1.5));
    } else if (hovered) {
        QColor border = tint;
        border.setAlphaF(0.6f);
        painter.setPen(QPen(border, 1));
    } else {
        painter.setPen(QPen(LauncherPalette::cardBorder(), 1));
    }
    painter.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);

    // The icon and the label, centred as one column between the paddings.
    const double labelRoom = side - 2 * padding - iconSide - iconGap;
    const LaidOutText text = layOutText(*this, context);
    const double shownHeight = std::min(text.height, labelRoom);
    const double columnHeight = iconSide + iconGap + shownHeight;
    const double top = padding + (side - 2 * padding - columnHeight) / 2;

    const QRectF circle((side - iconSide) / 2, top, iconSide, iconSide);
    QColor circleFill = tint;
    circleFill.setAlphaF(0.22f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleFill);
    painter.drawEllipse(circle);
    const QString symbol = completed ? QStringLiteral("checkmark") : card.displaySymbol();
    SymbolImages::draw(painter, circle, symbol, symbolPoints, tint);

    const QRectF labelArea(0, top + iconSide + iconGap, side, shownHeight);
    painter.save();
    painter.setClipRect(labelArea);
    const QPointF textOrigin(labelInset, labelArea.top() - labelScroll);
    painter.setPen(LauncherPalette::white(1));
    text.label.draw(painter, textOrigin, side - 2 * labelInset);
    if (text.note) {
        painter.setPen(LauncherPalette::keyText());
        text.note->draw(&painter, textOrigin + QPointF(0, text.label.height() + noteGap));
    }
    painter.restore();

    if (!keyText.isEmpty())
        LauncherKeyBadge{}.draw(painter, side, MumoFont::scaled(context, 12), keyText);
    painter.restore();
}

} // namespace vocapel
