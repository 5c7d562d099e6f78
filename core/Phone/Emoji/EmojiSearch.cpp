#include "Phone/Emoji/EmojiSearch.h"

#include "Foundation/CoreResourceBundle.h"
#include "Foundation/KanaSupport.h"
#include "Foundation/TextSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace vocapel {

using namespace Qt::StringLiterals;

namespace {

QString lowerCased(const QString& text)
{
    icu::UnicodeString unicode(
        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    unicode.toLower(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

void file(EmojiSearch& search, const QString& emoji, double version, const QString& nameJa,
    const QHash<QString, QStringList>& keywords)
{
    search.versions.insert(emoji, version);
    QStringList names{nameJa};
    names += keywords.value(emoji);
    for (const QString& name : names) {
        const QString key = EmojiSearch::normalize(name);
        if (key.isEmpty())
            continue;
        QStringList& filed = search.index[key];
        if (!filed.contains(emoji))
            filed.append(emoji);
    }
}

} // namespace

const QHash<QString, QString>& EmojiSearch::priority()
{
    static const QHash<QString, QString> table{
        {u"はーと"_s, u"\u2764\uFE0F"_s},
        {u"わらう"_s, u"😂"_s},
        {u"わらい"_s, u"😂"_s},
        {u"えがお"_s, u"😊"_s},
        {u"なく"_s, u"😭"_s},
        {u"なみだ"_s, u"😭"_s},
        {u"おこる"_s, u"😠"_s},
        {u"ありがとう"_s, u"🙏"_s},
        {u"おねがい"_s, u"🙏"_s},
        {u"おめでとう"_s, u"🎉"_s},
        {u"いいね"_s, u"👍"_s},
        {u"ok"_s, u"👌"_s},
        {u"ほし"_s, u"\u2B50"_s},
        {u"きらきら"_s, u"✨"_s},
        {u"はな"_s, u"🌸"_s},
        {u"ねこ"_s, u"🐱"_s},
        {u"いぬ"_s, u"🐶"_s},
        {u"びーる"_s, u"🍺"_s},
        {u"こーひー"_s, u"\u2615"_s},
    };
    return table;
}

EmojiSearch::EmojiSearch(
    const QList<EmojiCatalog::Item>& items, const QHash<QString, QStringList>& keywords)
{
    for (const EmojiCatalog::Item& item : items) {
        file(*this, item.emoji, item.version, item.nameJa, keywords);
        for (const EmojiCatalog::Variant& variant : item.variants)
            file(*this, variant.emoji, variant.version, variant.nameJa, keywords);
    }
}

EmojiSearch EmojiSearch::load()
{
    const std::optional<QByteArray> bytes
        = CoreResourceBundle::load(QStringLiteral("emoji_keywords_ja"), QStringLiteral("json"));
    return EmojiSearch(EmojiCatalog::shared().allItems,
        bytes ? decodeKeywords(*bytes) : QHash<QString, QStringList>());
}

QHash<QString, QStringList> EmojiSearch::decodeKeywords(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    QHash<QString, QStringList> keywords;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isArray())
            return {};
        QStringList words;
        for (const QJsonValue& word : it.value().toArray()) {
            if (!word.isString())
                return {};
            words.append(word.toString());
        }
        keywords.insert(it.key(), words);
    }
    return keywords;
}

QString EmojiSearch::normalize(QStringView text)
{
    const QString lowered = lowerCased(TextSupport::nfkc(text));
    // Converted piece by piece around the prolonged sound mark, which stays as it is.
    QStringList pieces = lowered.split(u'\u30FC');
    for (QString& piece : pieces)
        piece = KanaSupport::katakanaToHiragana(piece);
    return TextSupport::trimmed(pieces.join(u'\u30FC'));
}

QStringList EmojiSearch::emojis(
    const QStringList& matching, double maxVersion, qsizetype limit) const
{
    QStringList accepted;
    if (limit <= 0)
        return accepted;
    QStringList readings;
    for (const QString& reading : matching)
        readings.append(normalize(reading));

    QSet<QString> seen;
    const auto offer = [&](const QString& emoji) {
        const auto version = versions.constFind(emoji);
        if (version == versions.constEnd() || !(*version <= maxVersion) || seen.contains(emoji))
            return;
        seen.insert(emoji);
        accepted.append(emoji);
    };
    for (const QString& reading : readings) {
        const auto favourite = priority().constFind(reading);
        if (favourite != priority().constEnd())
            offer(*favourite);
        if (accepted.size() >= limit)
            return accepted;
    }
    for (const QString& reading : readings) {
        const auto filed = index.constFind(reading);
        if (filed == index.constEnd())
            continue;
        for (const QString& emoji : *filed) {
            offer(emoji);
            if (accepted.size() >= limit)
                return accepted;
        }
    }
    return accepted;
}

} // namespace vocapel
