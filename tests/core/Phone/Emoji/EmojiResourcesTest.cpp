// test-labels: phone
#include "Phone/Emoji/EmojiCatalog.h"
#include "Phone/Emoji/EmojiSearch.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;
using namespace vocapel::test;

namespace {

QString sourceRoot()
{
    return QDir(QStringLiteral(VOCAPEL_FIXTURES_DIR "/../..")).absolutePath();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray committed(const QString& name)
{
    return readFile(sourceRoot() + u"/resources/emoji/"_s + name);
}

} // namespace

TEST(EmojiResources, TheGeneratorReproducesTheCommittedFiles)
{
    const std::optional<QString> python = findTool(u"python3"_s);
    ASSERT_TRUE(python) << "python3 is installed by scripts/setup";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const ToolRun run = runTool(
        *python, {sourceRoot() + u"/scripts/gen_emoji_resources.py"_s, out.path()}, 120000);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.standardOutput.trimmed(),
        "1870 items, 1785 variants, 31 without a Japanese name, 1849 with keywords");
    for (const QString& name : {u"emoji_catalog.json"_s, u"emoji_keywords_ja.json"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray generated = readFile(out.filePath(name));
        ASSERT_FALSE(generated.isEmpty());
        // Compared whole, so one differing byte fails.
        EXPECT_TRUE(generated == committed(name))
            << "run scripts/gen_emoji_resources.py and commit its output";
    }
}

TEST(EmojiResources, TheSharedCatalogueIsTheCompiledInFile)
{
    const std::optional<QList<EmojiCatalog::Item>> items
        = EmojiCatalog::decode(committed(u"emoji_catalog.json"_s));
    ASSERT_TRUE(items) << "one faulty item would leave the keyboard without emoji";
    const EmojiCatalog& catalog = EmojiCatalog::shared();
    EXPECT_EQ(&catalog, &EmojiCatalog::shared());
    ASSERT_EQ(catalog.allItems, *items);
    EXPECT_EQ(catalog.allItems.size(), 1870);
    qsizetype variants = 0;
    for (const EmojiCatalog::Item& item : catalog.allItems) {
        variants += item.variants.size();
        EXPECT_FALSE(item.nameJa.isEmpty()) << item.name.toStdString();
        EXPECT_NE(item.tab, EmojiCatalog::Tab::recent);
    }
    EXPECT_EQ(variants, 1785);
    EXPECT_EQ(catalog.lookup.size(), 1870 + 1785);

    // ❤️ keeps its presentation selector; a toned hand belongs to the hand that carries
    // U+FE0F; a mixed-tone handshake belongs to 🤝; a variant may be newer than its item.
    EXPECT_EQ(catalog.item(u"\u2764\uFE0F"_s)->nameJa, u"赤いハート");
    EXPECT_FALSE(catalog.item(u"\u2764"_s));
    EXPECT_EQ(catalog.item(u"🖐🏻"_s)->emoji, u"🖐\uFE0F");
    EXPECT_EQ(catalog.item(u"🫱🏻‍🫲🏼"_s)->emoji, u"🤝");
    const std::optional<EmojiCatalog::Item> wave = catalog.item(u"👋"_s);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->version, 0.6);
    EXPECT_EQ(wave->variants.value(0).version, 1.0);
    EXPECT_EQ(wave->tab, EmojiCatalog::Tab::people);
    // Without a Japanese name in the annotations, the English one stands in.
    EXPECT_EQ(catalog.item(u"\U0001FAE8"_s)->nameJa, u"shaking face");
    EXPECT_EQ(catalog.item(u"🇯🇵"_s)->tab, EmojiCatalog::Tab::symbols);

    EXPECT_EQ(catalog.items(EmojiCatalog::Tab::face, 15.0).size(), 166);
    EXPECT_EQ(catalog.items(EmojiCatalog::Tab::face, 14.0).size(), 162);
}

TEST(EmojiResources, TheRealSearchFindsCommonReadings)
{
    const EmojiSearch search = EmojiSearch::load();
    const QStringList cats = search.emojis({u"ねこ"_s}, 15.0, 8);
    ASSERT_GE(cats.size(), 2);
    EXPECT_EQ(cats.first(), u"🐱");
    EXPECT_TRUE(cats.contains(u"🐈"_s)) << cats.join(u' ').toStdString();
    EXPECT_EQ(search.emojis({u"ハート"_s}, 15.0, 1), QStringList{u"\u2764\uFE0F"_s});
    EXPECT_EQ(search.emojis({u"ｺｰﾋｰ"_s}, 15.0, 1), QStringList{u"\u2615"_s});
    // Every favourite is in the catalogue.
    for (auto it = EmojiSearch::priority().cbegin(); it != EmojiSearch::priority().cend(); ++it)
        EXPECT_TRUE(search.versions.contains(it.value())) << it.key().toStdString();
    EXPECT_EQ(EmojiSearch::priority().size(), 19);
}
