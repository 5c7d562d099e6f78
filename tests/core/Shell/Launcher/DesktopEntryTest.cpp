#include "Shell/Launcher/DesktopEntry.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QStringList japanese{QStringLiteral("ja_JP"), QStringLiteral("ja")};

DesktopEntry parsed(const char* text, const QStringList& languages = japanese)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(QByteArray(text), languages);
    EXPECT_TRUE(entry.has_value());
    return entry.value_or(DesktopEntry{});
}

} // namespace

TEST(DesktopEntryTest, TheNameIsTheMostSpecificOneOfTheLanguages)
{
    const char* text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Text Editor\n"
                       "Name[ja]=テキストエディター\n"
                       "Name[ja_JP]=テキストエディタ\n"
                       "Name[de]=Texteditor\n"
                       "Icon=org.example.Editor\n"
                       "Exec=editor %U\n";
    EXPECT_EQ(parsed(text).name, QStringLiteral("テキストエディタ"));
    EXPECT_EQ(parsed(text, {QStringLiteral("ja")}).name, QStringLiteral("テキストエディター"));
    EXPECT_EQ(parsed(text, {QStringLiteral("de_AT"), QStringLiteral("de")}).name,
        QStringLiteral("Texteditor"));
    EXPECT_EQ(parsed(text, {QStringLiteral("fr")}).name, QStringLiteral("Text Editor"));
    EXPECT_EQ(parsed(text, {}).name, QStringLiteral("Text Editor"));
    EXPECT_EQ(parsed(text).icon, QStringLiteral("org.example.Editor"));
    EXPECT_TRUE(parsed(text).isListedApplication());
}

TEST(DesktopEntryTest, OnlyTheMainGroupCountsAndValuesAreUnescaped)
{
    const char* text = "# a comment\n"
                       "[Desktop Action new-window]\n"
                       "Name=New Window\n"
                       "Name[ja]=新しいウィンドウ\n"
                       "\n"
                       "[Desktop Entry]\r\n"
                       "Type = Application\r\n"
                       "Name=Two\\sWords\\\\Path\r\n"
                       "Name=Later Value\r\n"
                       "Icon=/opt/app/icon.png\r\n"
                       "[Desktop Action other]\n"
                       "Name[ja]=別の名前\n";
    const DesktopEntry entry = parsed(text);
    EXPECT_EQ(entry.type, QStringLiteral("Application"));
    EXPECT_EQ(entry.name, QStringLiteral("Two Words\\Path"));
    EXPECT_EQ(entry.icon, QStringLiteral("/opt/app/icon.png"));
    EXPECT_TRUE(entry.isListedApplication());
}

TEST(DesktopEntryTest, MenusOfferOnlyNamedApplicationsThatAreNeitherHiddenNorKeptOut)
{
    struct Case {
        const char* text;
        bool listed;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nName=A\n", true},
        {"[Desktop Entry]\nType=Application\nName=A\nNoDisplay=true\n", false},
        {"[Desktop Entry]\nType=Application\nName=A\nNoDisplay=false\n", true},
        {"[Desktop Entry]\nType=Application\nName=A\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Link\nName=A\nURL=https://example.com\n", false},
        {"[Desktop Entry]\nName=A\n", false},
        {"[Desktop Entry]\nType=Application\n", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(parsed(each.text).isListedApplication(), each.listed);
    }
    EXPECT_FALSE(DesktopEntry::parse("Type=Application\nName=A\n", japanese).has_value());
    EXPECT_FALSE(DesktopEntry::parse("[Other]\nType=Application\nName=A\n", japanese).has_value());
    EXPECT_FALSE(DesktopEntry::parse(QByteArray(), japanese).has_value());
}

TEST(DesktopEntryTest, LocaleNamesGiveTheirKeysMostSpecificFirst)
{
    struct Case {
        QString locale;
        QStringList keys;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", {"ja_JP", "ja"}},
        {"ja_JP", {"ja_JP", "ja"}},
        {"ja", {"ja"}},
        {"sr_RS.UTF-8@latin", {"sr_RS@latin", "sr_RS", "sr@latin", "sr"}},
        {"de@euro", {"de@euro", "de"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.locale.toStdString());
        EXPECT_EQ(DesktopEntry::languageKeys(each.locale), each.keys);
    }
}
