#include "Views/Launcher/LauncherLabelFit.h"

#include "Shell/Launcher/LauncherLabelBreaks.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vocapel {

namespace {

// Sizes are tried in steps of half a pixel.
constexpr double sizeStep = 0.5;
// Layouts kept for painting again; a handful of grids' worth.
constexpr qsizetype maximumRemembered = 512;

LauncherLabelFit laidOutAfresh(
    const QString& label, const QFont& font, const LauncherLabelFit::Room& room);

QFont resized(const QFont& font, double pixels)
{
    QFont sized = font;
    if (font.pointSizeF() > 0)
        sized.setPointSizeF(font.pointSizeF() * pixels / MumoFont::pixelSize(font));
    else
        sized.setPixelSize(std::max(1, int(std::lround(pixels))));
    return sized;
}

// The lines of `label` broken only at `breaks`, none wider than `width`; none when a piece
// between two breaks is wider on its own (with `force`, such a piece takes a line anyway).
std::optional<QStringList> wrapped(const QString& label, const QList<qsizetype>& breaks,
    const QFontMetricsF& metrics, double width, bool force)
{
    QStringList lines;
    QString line;
    qsizetype start = 0;
    QList<qsizetype> ends = breaks;
    ends.append(label.size());
    for (const qsizetype end : ends) {
        const QString piece = label.mid(start, end - start);
        start = end;
        const QString longer = (line + piece).trimmed();
        if (metrics.horizontalAdvance(longer) <= width) {
            line += piece;
            continue;
        }
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
        line = piece;
        if (!force && metrics.horizontalAdvance(piece.trimmed()) > width)
            return std::nullopt;
    }
    if (!line.trimmed().isEmpty())
        lines.append(line.trimmed());
    return lines;
}

// `coarse`, and inside every piece between two of them that is too wide for a line, the
// `fine` breaks there.
QList<qsizetype> refined(const QString& label, const QList<qsizetype>& coarse,
    const QList<qsizetype>& fine, const QFontMetricsF& metrics, double width)
{
    QList<qsizetype> breaks;
    qsizetype start = 0;
    QList<qsizetype> ends = coarse;
    ends.append(label.size());
    for (const qsizetype end : ends) {
        if (metrics.horizontalAdvance(label.mid(start, end - start).trimmed()) > width) {
            for (const qsizetype at : fine) {
                if (at > start && at < end)
                    breaks.append(at);
            }
        }
        if (end < label.size())
            breaks.append(end);
        start = end;
    }
    return breaks;
}

LauncherLabelFit made(const QFont& font, QStringList lines, double lineSpacing)
{
    const QFontMetricsF metrics(font);
    LauncherLabelFit fit;
    fit.font = font;
    fit.lines = std::move(lines);
    fit.lineHeight = metrics.height();
    if (fit.lines.size() > 1 && lineSpacing > 0)
        fit.lineHeight = std::min(fit.lineHeight, MumoFont::pixelSize(font) * lineSpacing);
    // The font's box centred on its line.
    fit.ascent = metrics.ascent() - (metrics.height() - fit.lineHeight) / 2;
    return fit;
}

bool fitsIn(const LauncherLabelFit& fit, const LauncherLabelFit::Room& room)
{
    if (room.maxLines > 0 && fit.lines.size() > room.maxLines)
        return false;
    return room.maxHeight <= 0 || fit.height() <= room.maxHeight + 0.01;
}

} // namespace

double LauncherLabelFit::scale(const QFont& base) const
{
    return MumoFont::pixelSize(font) / MumoFont::pixelSize(base);
}

void LauncherLabelFit::draw(QPainter& painter, const QPointF& topLeft, double width) const
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double x = topLeft.x() + (width - metrics.horizontalAdvance(lines[i])) / 2;
        painter.drawText(QPointF(x, topLeft.y() + double(i) * lineHeight + ascent), lines[i]);
    }
    painter.restore();
}

LauncherLabelFit LauncherLabelFit::fit(const QString& label, const QFont& font, const Room& room)
{
    // Cards paint often with the same label in the same room (hover fades, drags): each
    // layout is worked out once. Laid out on the GUI thread; a thread of its own keeps its own.
    const QString key = label + QChar(u'\x1f') + font.key()
        + QStringLiteral("\x1f%1 %2 %3 %4 %5")
              .arg(room.width, 0, 'g', 17)
              .arg(room.maxLines)
              .arg(room.maxHeight, 0, 'g', 17)
              .arg(room.minimumScale, 0, 'g', 17)
              .arg(room.lineSpacing, 0, 'g', 17);
    thread_local QHash<QString, LauncherLabelFit> laidOut;
    if (const auto found = laidOut.constFind(key); found != laidOut.cend())
        return *found;
    LauncherLabelFit result = laidOutAfresh(label, font, room);
    if (laidOut.size() >= maximumRemembered)
        laidOut.clear();
    laidOut.insert(key, result);
    return result;
}

namespace {

LauncherLabelFit laidOutAfresh(
    const QString& label, const QFont& font, const LauncherLabelFit::Room& room)
{
    using Level = LauncherLabelBreaks::Level;
    const QList<qsizetype> words = LauncherLabelBreaks::opportunities(label, Level::words);
    const QList<qsizetype> parts = LauncherLabelBreaks::opportunities(label, Level::wordParts);
    const QList<qsizetype> anywhere = LauncherLabelBreaks::opportunities(label, Level::anywhere);
    // Each level breaks only what is too wide for a line at the one before.
    const auto breaksAt = [&](int level, const QFontMetricsF& metrics) {
        QList<qsizetype> breaks = words;
        if (level >= 1)
            breaks = refined(label, breaks, parts, metrics, room.width);
        if (level >= 2)
            breaks = refined(label, breaks, anywhere, metrics, room.width);
        return breaks;
    };

    const double base = MumoFont::pixelSize(font);
    const double smallest = base * room.minimumScale;
    for (int level = 0; level < 3; ++level) {
        for (double pixels = base; pixels >= smallest - 1e-6; pixels -= sizeStep) {
            const QFont sized = pixels == base ? font : resized(font, pixels);
            const QFontMetricsF metrics(sized);
            const std::optional<QStringList> lines
                = wrapped(label, breaksAt(level, metrics), metrics, room.width, false);
            if (!lines)
                continue;
            LauncherLabelFit fit = made(sized, *lines, room.lineSpacing);
            if (fitsIn(fit, room))
                return fit;
        }
    }

    // It fits nowhere: the smallest size, as many lines as there is room for, the last one
    // cut.
    const QFont sized = resized(font, std::max(1.0, std::ceil(smallest / sizeStep) * sizeStep));
    const QFontMetricsF metrics(sized);
    LauncherLabelFit fit = made(
        sized, *wrapped(label, breaksAt(2, metrics), metrics, room.width, true), room.lineSpacing);
    qsizetype keep = fit.lines.size();
    if (room.maxLines > 0)
        keep = std::min<qsizetype>(keep, room.maxLines);
    if (room.maxHeight > 0) {
        keep = std::min(keep, std::max<qsizetype>(1, qsizetype(room.maxHeight / fit.lineHeight)));
    }
    if (keep >= fit.lines.size())
        return fit;
    // The rest of the label from the last kept line on, cut to the width.
    QStringList kept = fit.lines.mid(0, keep - 1);
    qsizetype at = 0;
    for (const QString& line : kept)
        at = label.indexOf(line, at) + line.size();
    kept.append(metrics.elidedText(label.mid(at).trimmed(), Qt::ElideRight, room.width));
    return made(sized, kept, room.lineSpacing);
}

} // namespace

} // namespace vocapel
