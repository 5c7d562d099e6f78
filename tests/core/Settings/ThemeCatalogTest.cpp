#include "Settings/ThemeCatalog.h"
#include "Shell/MumoTheme.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(ThemeCatalog, ListsSixteenThemesWithTheirOpacities)
{
    const QList<ThemeDefinition>& all = ThemeCatalog::all();
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(
        all[0], (ThemeDefinition{"paw", QString::fromUtf16(u"にくきゅう（標準）"), 0.35, 0.2}));
    EXPECT_EQ(all[1], (ThemeDefinition{"none", QString::fromUtf16(u"なし"), 0.0, 0.0}));
    EXPECT_EQ(
        all[5], (ThemeDefinition{"zerahoppo", QString::fromUtf16(u"ゼラ&ホッポ"), 0.15, 0.2}));
    EXPECT_EQ(all[15], (ThemeDefinition{"poyori", QString::fromUtf16(u"ぽよりん"), 0.15, 0.2}));

    QSet<QString> ids;
    for (qsizetype i = 2; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].id.toStdString());
        EXPECT_EQ(all[i].backgroundOpacityLight, 0.15);
        EXPECT_EQ(all[i].backgroundOpacityDark, 0.2);
    }
    for (const ThemeDefinition& theme : all) {
        ids.insert(theme.id);
        // Ids name picture folders: lowercase ASCII letters only.
        for (const QChar c : theme.id)
            EXPECT_TRUE(c >= u'a' && c <= u'z') << theme.id.toStdString();
    }
    EXPECT_EQ(ids.size(), 16);
    EXPECT_EQ(ThemeCatalog::defaultID(), "paw");
    EXPECT_EQ(ThemeCatalog::noneID(), "none");
    EXPECT_EQ(MumoTheme::surfaceOpacity, 0.6);
}

TEST(ThemeCatalog, NormalisesUnknownIdsToTheDefault)
{
    struct Case {
        const char* id;
        const char* normalized;
    };
    const Case cases[] = {
        {"paw", "paw"},
        {"none", "none"},
        {"purumochipi", "purumochipi"},
        {"", "paw"},
        {"Paw", "paw"},
        {"NONE", "paw"},
        {" pomuri", "paw"},
        {"pomuri ", "paw"},
        {"unknown", "paw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ThemeCatalog::normalized(QString::fromLatin1(c.id)), c.normalized);
        EXPECT_EQ(ThemeCatalog::definition(QString::fromLatin1(c.id)).id, c.normalized);
    }
    const ThemeDefinition& fallback = ThemeCatalog::definition(u"whatever");
    EXPECT_EQ(fallback.backgroundOpacityLight, 0.35);
    EXPECT_EQ(fallback.backgroundOpacityDark, 0.2);
    EXPECT_EQ(ThemeCatalog::definition(u"none").backgroundOpacityLight, 0.0);
    EXPECT_EQ(ThemeCatalog::definition(u"none").backgroundOpacityDark, 0.0);
}
