#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace vocapel {

// Pictures by file name, each read at most once: a loaded picture is kept and a name that
// failed is remembered, for the whole run. Main thread only.
class SidebarIconCache {
public:
    using Loader = std::function<std::optional<QImage>(const QString& filename)>;

    // `reader` reads a picture when load() is given no loader of its own.
    explicit SidebarIconCache(Loader reader);

    // The cached picture, none for a name known to be missing; otherwise the loader's
    // (or the reader's) answer, remembered either way.
    std::optional<QImage> load(const QString& filename, const Loader& loader = {});

    // The cache of the application's "menuicons" pictures.
    static SidebarIconCache& shared();

private:
    Loader m_reader;
    QHash<QString, QImage> m_cache;
    QSet<QString> m_missing;
};

// A page's picture from the "menuicons" resource folder, drawn in its own colours and
// scaled to fit a `size` square; while the picture is missing, `fallbackEmoji` in
// `fallbackFont` takes its place (the square grows to hold it).
class BundledSidebarIcon : public QWidget {
    Q_OBJECT

public:
    using Loader = SidebarIconCache::Loader;

    BundledSidebarIcon(const QString& filename, const QString& fallbackEmoji, int size,
        const QFont& fallbackFont, SidebarIconCache& cache = SidebarIconCache::shared(),
        QWidget* parent = nullptr);

    // The shared cache's picture for `filename`, read with `loader` (the resource folder's
    // reader when none) only on the first request.
    static std::optional<QImage> loadImage(const QString& filename, const Loader& loader = {});

    bool showsImage() const { return m_image.has_value(); }
    QString fallbackEmoji() const { return m_fallbackEmoji; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SidebarIconCache;

    // The picture of that name in "menuicons" of the resource folder, or none.
    static std::optional<QImage> readImage(const QString& filename);

    std::optional<QImage> m_image;
    QString m_fallbackEmoji;
    int m_size;
};

} // namespace vocapel
