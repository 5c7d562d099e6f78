#include "Appcast.h"

#include "UpdateCheckError.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace vocapel::Appcast {

namespace {

const QString sparkleNamespace
    = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

// A sparkle value of an element: by namespace, or by the "sparkle:" prefix when the feed
// forgot to declare it.
QString sparkleAttribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    const QString value = attributes.value(sparkleNamespace, name).toString();
    return value.isEmpty() ? attributes.value(QStringLiteral("sparkle:") + name).toString() : value;
}

bool isSparkleElement(const QXmlStreamReader& reader, const QString& name)
{
    return reader.name() == name
        && (reader.namespaceUri() == sparkleNamespace
            || reader.qualifiedName() == QStringLiteral("sparkle:") + name);
}

} // namespace

std::vector<Item> items(const QByteArray& document)
{
    std::vector<Item> found;
    QXmlStreamReader reader(document);
    std::optional<Item> current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QStringLiteral("item")) {
                current = Item{};
            } else if (current && reader.name() == QStringLiteral("enclosure")) {
                const QString version
                    = sparkleAttribute(reader.attributes(), QStringLiteral("version"));
                const QString display
                    = sparkleAttribute(reader.attributes(), QStringLiteral("shortVersionString"));
                if (!version.isEmpty())
                    current->version = version;
                if (!display.isEmpty())
                    current->displayVersion = display;
            } else if (current && isSparkleElement(reader, QStringLiteral("version"))) {
                current->version = reader.readElementText().trimmed();
            } else if (current && isSparkleElement(reader, QStringLiteral("shortVersionString"))) {
                current->displayVersion = reader.readElementText().trimmed();
            } else if (current && reader.name() == QStringLiteral("link")
                && reader.namespaceUri().isEmpty()) {
                // The feed is outside input: a page the program may not open is no page,
                // but the user is told that the feed named one.
                const QString link = reader.readElementText().trimmed();
                const QUrl page(link, QUrl::StrictMode);
                current->releasePageRefusal = link.isEmpty() ? std::nullopt : addressRefusal(page);
                current->releasePage = current->releasePageRefusal ? QUrl() : page;
            }
        } else if (reader.isEndElement() && reader.name() == QStringLiteral("item") && current) {
            if (!current->version.isEmpty()) {
                if (current->displayVersion.isEmpty())
                    current->displayVersion = current->version;
                found.push_back(*current);
            }
            current.reset();
        }
    }
    if (reader.hasError())
        throw UpdaterError(
            2, QStringLiteral("アップデート情報を読み取れませんでした: ") + reader.errorString());
    return found;
}

bool isAllowedAddress(const QUrl& url)
{
    return !addressRefusal(url).has_value();
}

std::optional<AddressRefusal> addressRefusal(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))
        return AddressRefusal::otherScheme;
    if (!url.isValid() || url.host().isEmpty())
        return AddressRefusal::unreadable;
    if (!url.userInfo().isEmpty())
        return AddressRefusal::credentials;
    if (scheme == QStringLiteral("http") && url.host() != QStringLiteral("127.0.0.1"))
        return AddressRefusal::plainHttp;
    return std::nullopt;
}

std::optional<Item> newerThan(const std::vector<Item>& items, const QString& currentVersion)
{
    std::optional<Item> newest;
    for (const Item& item : items) {
        if (compareVersions(item.version, currentVersion) <= 0)
            continue;
        if (!newest || compareVersions(item.version, newest->version) > 0)
            newest = item;
    }
    return newest;
}

int compareVersions(const QString& left, const QString& right)
{
    const QStringList a = left.trimmed().split(QLatin1Char('.'));
    const QStringList b = right.trimmed().split(QLatin1Char('.'));
    for (qsizetype index = 0; index < std::max(a.size(), b.size()); ++index) {
        const QString x = index < a.size() ? a[index] : QStringLiteral("0");
        const QString y = index < b.size() ? b[index] : QStringLiteral("0");
        bool xNumber = false;
        bool yNumber = false;
        const qulonglong xValue = x.toULongLong(&xNumber);
        const qulonglong yValue = y.toULongLong(&yNumber);
        if (xNumber && yNumber) {
            if (xValue != yValue)
                return xValue < yValue ? -1 : 1;
        } else if (const int order = x.compare(y); order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    return 0;
}

} // namespace vocapel::Appcast
