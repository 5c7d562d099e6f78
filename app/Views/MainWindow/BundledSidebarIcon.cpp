#include "Views/MainWindow/BundledSidebarIcon.h"

#include "Shell/AppResources.h"
#include "Views/Kit/Style/MumoEnvironment.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace vocapel {

SidebarIconCache::SidebarIconCache(Loader reader)
    : m_reader(std::move(reader))
{
}

std::optional<QImage> SidebarIconCache::load(const QString& filename, const Loader& loader)
{
    if (const auto hit = m_cache.constFind(filename); hit != m_cache.constEnd())
        return *hit;
    if (m_missing.contains(filename))
        return std::nullopt;
    const Loader& read = loader ? loader : m_reader;
    std::optional<QImage> image = read ? read(filename) : std::nullopt;
    if (image && !image->isNull())
        m_cache.insert(filename, *image);
    else {
        image.reset();
        m_missing.insert(filename);
    }
    return image;
}

SidebarIconCache& SidebarIconCache::shared()
{
    static SidebarIconCache cache(&BundledSidebarIcon::readImage);
    return cache;
}

std::optional<QImage> BundledSidebarIcon::loadImage(const QString& filename, const Loader& loader)
{
    return SidebarIconCache::shared().load(filename, loader);
}

std::optional<QImage> BundledSidebarIcon::readImage(const QString& filename)
{
    const std::optional<QString> path = AppResources::file(QStringLiteral("menuicons/") + filename);
    if (!path)
        return std::nullopt;
    QImage image = QImageReader(*path).read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

BundledSidebarIcon::BundledSidebarIcon(const QString& filename, const QString& fallbackEmoji,
    int size, const QFont& fallbackFont, SidebarIconCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_image(cache.load(filename))
    , m_fallbackEmoji(fallbackEmoji)
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_image) {
        setFixedSize(size, size);
        return;
    }
    setFont(fallbackFont);
    const QFontMetricsF metrics(fallbackFont);
    const QRectF bounds = metrics.boundingRect(fallbackEmoji);
    setFixedSize(std::max(size, int(std::ceil(bounds.width()))),
        std::max(size, int(std::ceil(metrics.height()))));
}

void BundledSidebarIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_image) {
        const QSizeF fitted = QSizeF(m_image->size()).scaled(m_size, m_size, Qt::KeepAspectRatio);
        const QRectF target(
            QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
        painter.drawImage(target, *m_image);
        return;
    }
    // A symbol without colour glyphs (the gear) takes the text colour around it.
    painter.setPen(MumoEnvironment::foreground(*this).color(*this));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_fallbackEmoji);
}

} // namespace vocapel
