// Draws the themes' pictures into <resources>/themes/<id>/ (our own artwork): two JPEG
// backgrounds (light and dark) and two 192 × 192 RGBA PNG stickers per theme. Every choice
// of colour, shape and placement comes from an FNV-1a hash of the theme id, so a run draws
// the same pictures on every machine. Built and run by scripts/make-themes.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdint>

namespace {

constexpr int stickerSize = 192;
constexpr QSize backgroundSize(960, 600);

std::uint32_t fnv1a(const QByteArray& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

// A small deterministic generator (xorshift32) seeded by the hash.
class Dice {
public:
    explicit Dice(std::uint32_t seed)
        : m_state(seed ? seed : 0x9e3779b9u)
    {
    }
    std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    double unit() { return (next() % 100000) / 100000.0; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    int pick(int count) { return static_cast<int>(next() % static_cast<std::uint32_t>(count)); }

private:
    std::uint32_t m_state;
};

struct Character {
    QColor body;
    QColor belly;
    int ears = 0; // 0 round, 1 pointed, 2 long, 3 none (a sprout instead)
    double squash = 1.0;
    bool smile = true;
};

Character characterFrom(Dice& dice)
{
    Character c;
    const int hue = dice.pick(360);
    c.body = QColor::fromHsv(hue, 90 + dice.pick(60), 225 + dice.pick(25));
    c.belly = QColor::fromHsv(hue, 25, 252);
    c.ears = dice.pick(4);
    c.squash = dice.between(0.82, 1.0);
    c.smile = dice.pick(3) != 0;
    return c;
}

void drawCharacter(QPainter& p, const Character& c, bool facingLeft)
{
    const QColor outline = c.body.darker(190);
    p.setPen(QPen(outline, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double cx = 96;
    const double bodyW = 132;
    const double bodyH = 132 * c.squash;
    const double top = 180 - bodyH;
    p.setBrush(c.body);
    switch (c.ears) {
    case 0:
        p.drawEllipse(QPointF(cx - 42, top + 16), 20, 20);
        p.drawEllipse(QPointF(cx + 42, top + 16), 20, 20);
        break;
    case 1: {
        QPolygonF left{{cx - 58, top + 36}, {cx - 46, top - 16}, {cx - 16, top + 16}};
        QPolygonF right{{cx + 58, top + 36}, {cx + 46, top - 16}, {cx + 16, top + 16}};
        p.drawPolygon(left);
        p.drawPolygon(right);
        break;
    }
    case 2:
        p.drawEllipse(QRectF(cx - 44, top - 40, 26, 76));
        p.drawEllipse(QRectF(cx + 18, top - 40, 26, 76));
        break;
    default: {
        QPainterPath sprout;
        sprout.moveTo(cx, top + 4);
        sprout.cubicTo(cx - 4, top - 20, cx + 24, top - 30, cx + 30, top - 14);
        sprout.cubicTo(cx + 16, top - 10, cx + 6, top - 4, cx, top + 4);
        p.setBrush(QColor(120, 190, 110));
        p.drawPath(sprout);
        p.setBrush(c.body);
        break;
    }
    }
    p.drawEllipse(QRectF(cx - bodyW / 2, top, bodyW, bodyH));
    p.setPen(Qt::NoPen);
    p.setBrush(c.belly);
    p.drawEllipse(QRectF(cx - 36, top + bodyH * 0.5, 72, bodyH * 0.42));

    const double shift = facingLeft ? -8 : 8;
    const double eyeY = top + bodyH * 0.38;
    p.setBrush(QColor(48, 40, 44));
    p.drawEllipse(QPointF(cx - 24 + shift, eyeY), 8, 10);
    p.drawEllipse(QPointF(cx + 24 + shift, eyeY), 8, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx - 21 + shift, eyeY - 4), 3, 3);
    p.drawEllipse(QPointF(cx + 27 + shift, eyeY - 4), 3, 3);
    p.setBrush(QColor(255, 150, 160, 150));
    p.drawEllipse(QPointF(cx - 44 + shift, eyeY + 16), 11, 7);
    p.drawEllipse(QPointF(cx + 44 + shift, eyeY + 16), 11, 7);

    p.setPen(QPen(QColor(48, 40, 44), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    const double mouthY = eyeY + 18;
    if (c.smile) {
        mouth.moveTo(cx - 9 + shift, mouthY);
        mouth.quadTo(cx + shift, mouthY + 10, cx + 9 + shift, mouthY);
    } else {
        mouth.addEllipse(QPointF(cx + shift, mouthY + 3), 5, 6);
    }
    p.drawPath(mouth);
}

void drawPaw(QPainter& p, QPointF centre, double size, const QColor& colour, double angle)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.scale(size / 100.0, size / 100.0);
    p.setBrush(colour);
    p.drawEllipse(QPointF(0, 18), 30, 25);
    p.drawEllipse(QPointF(-34, -14), 12, 16);
    p.drawEllipse(QPointF(-12, -34), 12, 16);
    p.drawEllipse(QPointF(12, -34), 12, 16);
    p.drawEllipse(QPointF(34, -14), 12, 16);
    p.restore();
}

QImage sticker(const QString& id, bool left)
{
    QImage image(stickerSize, stickerSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(fnv1a((id + (left ? QStringLiteral("/left") : QStringLiteral("/right"))).toUtf8()));
    if (id == QStringLiteral("paw")) {
        p.setPen(QPen(QColor(150, 92, 70), 5));
        drawPaw(p, QPointF(96, 100), 150, left ? QColor(246, 176, 160) : QColor(240, 196, 120),
            left ? -14 : 14);
        p.setPen(Qt::NoPen);
        drawPaw(p, QPointF(96, 100), 96, QColor(255, 232, 224), left ? -14 : 14);
        return image;
    }
    drawCharacter(p, characterFrom(dice), left);
    return image;
}

QImage background(const QString& id, bool dark)
{
    QImage image(backgroundSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(fnv1a(id.toUtf8()));
    const int hue = dice.pick(360);
    QLinearGradient wash(0, 0, backgroundSize.width(), backgroundSize.height());
    if (dark) {
        wash.setColorAt(0, QColor::fromHsv(hue, 120, 70));
        wash.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 140, 40));
    } else {
        wash.setColorAt(0, QColor::fromHsv(hue, 40, 250));
        wash.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 70, 240));
    }
    p.fillRect(image.rect(), wash);
    p.setPen(Qt::NoPen);
    // Soft bubbles, then the theme's motif scattered over them.
    for (int i = 0; i < 14; ++i) {
        QColor bubble = QColor::fromHsv(
            (hue + dice.pick(90)) % 360, dark ? 110 : 60, dark ? 120 : 255, 60 + dice.pick(60));
        const double r = dice.between(40, 150);
        p.setBrush(bubble);
        p.drawEllipse(QPointF(dice.between(0, backgroundSize.width()),
                          dice.between(0, backgroundSize.height())),
            r, r);
    }
    const bool paw = id == QStringLiteral("paw");
    const Character character = characterFrom(dice);
    for (int i = 0; i < 18; ++i) {
        const QPointF at(dice.between(30, backgroundSize.width() - 30),
            dice.between(30, backgroundSize.height() - 30));
        const double size = dice.between(40, 90);
        const double angle = dice.between(-30, 30);
        QColor motif = QColor::fromHsv(
            (hue + 180 + dice.pick(40)) % 360, dark ? 90 : 110, dark ? 150 : 235, dark ? 150 : 170);
        if (paw) {
            drawPaw(p, at, size, motif, angle);
        } else {
            p.save();
            p.translate(at);
            p.rotate(angle);
            const double scale = size / stickerSize;
            p.scale(scale, scale);
            p.translate(-96, -96);
            p.setOpacity(dark ? 0.55 : 0.7);
            drawCharacter(p, character, i % 2 == 0);
            p.restore();
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make-themes-program <resources/themes>\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QStringList ids{QStringLiteral("paw"), QStringLiteral("pomuri"),
        QStringLiteral("tobiwan"), QStringLiteral("nupikaz"), QStringLiteral("zerahoppo"),
        QStringLiteral("quimeva"), QStringLiteral("dovrupka"), QStringLiteral("petogorune"),
        QStringLiteral("spinomo"), QStringLiteral("yapuruku"), QStringLiteral("nubokyaro"),
        QStringLiteral("wafujemu"), QStringLiteral("poteru"), QStringLiteral("purumochipi"),
        QStringLiteral("poyori")};
    for (const QString& id : ids) {
        const QDir folder(root + QLatin1Char('/') + id);
        if (!QDir().mkpath(folder.path()))
            return 1;
        const bool written = background(id, false).save(
                                 folder.filePath(QStringLiteral("background-light.jpg")), "JPG", 82)
            && background(id, true).save(
                folder.filePath(QStringLiteral("background-dark.jpg")), "JPG", 82)
            && sticker(id, true).save(folder.filePath(QStringLiteral("sticker-left.png")), "PNG")
            && sticker(id, false).save(folder.filePath(QStringLiteral("sticker-right.png")), "PNG");
        if (!written) {
            QTextStream(stderr) << "could not write the pictures of " << id << "\n";
            return 1;
        }
    }
    return 0;
}
