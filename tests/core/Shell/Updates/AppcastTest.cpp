#include "Shell/Updates/Appcast.h"
#include "Shell/Updates/UpdateCheckError.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QByteArray feed(const QByteArray& items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Vocapel</title>)"
        + items + "</channel></rss>";
}

} // namespace

TEST(Appcast, ReadsVersionsFromEnclosuresAndElements)
{
    const auto items = Appcast::items(feed(R"(
<item><title>1.2.3</title>
  <enclosure url="https://example.com/v.zip" sparkle:version="123" sparkle:shortVersionString="1.2.3"/></item>
<item><sparkle:version>1.3</sparkle:version><sparkle:shortVersionString>1.3 β</sparkle:shortVersionString></item>
<item><enclosure url="https://example.com/w.zip" sparkle:version="1.1"/></item>
<item><title>no version</title></item>)"));
    const std::vector<Appcast::Item> expected{{"123", "1.2.3"}, {"1.3", "1.3 β"}, {"1.1", "1.1"}};
    EXPECT_EQ(items, expected);
}

// An item's <link> is its release's page, kept only when the program may open it: a feed
// is outside input and could name a file, a script or another scheme. A link refused says
// why, so that the user hears that it was not opened rather than that there was none.
TEST(Appcast, AnItemsLinkIsKeptOnlyWhenItMayBeOpened)
{
    using R = AddressRefusal;
    struct Case {
        const char* link;
        const char* kept;
        std::optional<AddressRefusal> refusal;
    };
    const Case cases[] = {
        {"https://example.com/releases/1.9.0", "https://example.com/releases/1.9.0", {}},
        {"  https://example.com/r?v=1.9.0#notes \n", "https://example.com/r?v=1.9.0#notes", {}},
        {"http://127.0.0.1:8080/r/1.9.0", "http://127.0.0.1:8080/r/1.9.0", {}},
        {"HTTPS://example.com/r", "https://example.com/r", {}},
        {"http://example.com/releases/1.9.0", "", R::plainHttp},
        {"http://localhost/releases/1.9.0", "", R::plainHttp},
        {"file:///usr/bin/xterm", "", R::otherScheme},
        {"javascript:alert(1)", "", R::otherScheme},
        {"data:text/html,hello", "", R::otherScheme},
        {"smb://server/share/Vocapel", "", R::otherScheme},
        {"/home/user/Vocapel.AppImage", "", R::otherScheme},
        {"https://user:secret@example.com/r", "", R::credentials},
        {"https://exa mple.com/r", "", R::unreadable},
        {"https:///r", "", R::unreadable},
        {"", "", {}},
        {"  \n ", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const auto items = Appcast::items(feed(QByteArray(R"(<item><title>1.9.0</title><link>)")
            + QString::fromUtf8(c.link).toHtmlEscaped().toUtf8()
            + R"(</link><enclosure url="https://example.com/v.zip" sparkle:version="1.9.0"/></item>)"));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].releasePage, QUrl(QString::fromUtf8(c.kept)));
        EXPECT_EQ(items[0].releasePageRefusal, c.refusal);
        EXPECT_EQ(Appcast::isAllowedAddress(items[0].releasePage), !QByteArray(c.kept).isEmpty());
    }
}

// Only the item's own RSS link counts: not the channel's, not an Atom link inside it.
TEST(Appcast, OnlyTheItemsOwnLinkIsItsPage)
{
    const auto items = Appcast::items(feed(R"(
<link>https://example.com/</link>
<item xmlns:atom="http://www.w3.org/2005/Atom"><atom:link href="https://example.com/feed" rel="self"/>
  <sparkle:version>2.0</sparkle:version></item>
<item><sparkle:version>2.1</sparkle:version><link>https://example.com/2.1</link></item>)"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].releasePage.isEmpty()) << items[0].releasePage.toString().toStdString();
    EXPECT_EQ(items[1].releasePage, QUrl("https://example.com/2.1"));
}

TEST(Appcast, BrokenDocumentsThrow)
{
    EXPECT_THROW(Appcast::items("<rss><channel><item>"), UpdaterError);
    EXPECT_THROW(Appcast::items("not xml"), UpdaterError);
    EXPECT_TRUE(Appcast::items(feed("")).empty());
}

TEST(Appcast, PicksTheNewestReleaseAboveTheRunningOne)
{
    const std::vector<Appcast::Item> items{
        {"1.2.0", "1.2"}, {"1.10.0", "1.10"}, {"1.9.9", "1.9.9"}};
    EXPECT_EQ(Appcast::newerThan(items, "1.2.0"), (Appcast::Item{"1.10.0", "1.10"}));
    EXPECT_EQ(Appcast::newerThan(items, "1.10"), std::nullopt);
    EXPECT_EQ(Appcast::newerThan(items, "2.0"), std::nullopt);
    EXPECT_EQ(Appcast::newerThan({}, "1.0"), std::nullopt);
}

TEST(Appcast, ComparesVersionsPartByPart)
{
    struct Case {
        const char* left;
        const char* right;
        int order;
    };
    const Case cases[] = {
        {"1.2.3", "1.2.3", 0},
        {"1.2", "1.2.0", 0},
        {"1.10", "1.9", 1},
        {"1.2.3", "1.2.10", -1},
        {"2", "1.99.99", 1},
        {"1.2b", "1.2a", 1},
        {" 1.0 ", "1.0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Appcast::compareVersions(c.left, c.right), c.order)
            << c.left << " vs " << c.right;
}
