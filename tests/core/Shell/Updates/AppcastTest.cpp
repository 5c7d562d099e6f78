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
