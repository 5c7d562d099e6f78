#include "Audio/AudioMediaType.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(AudioMediaType, ExtensionsAndMediaTypesMapBothWays)
{
    struct Case {
        QString extension;
        std::optional<QString> mediaType;
    };
    const Case cases[] = {
        {"wav", "audio/wav"},
        {"M4A", "audio/m4a"},
        {"mp3", "audio/mp3"},
        {"ogg", "audio/ogg"},
        {"Flac", "audio/flac"},
        {"mp4", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.toStdString());
        EXPECT_EQ(AudioMediaType::ofExtension(c.extension), c.mediaType);
        if (c.mediaType)
            EXPECT_EQ(AudioMediaType::extension(*c.mediaType), c.extension.toLower());
    }
}

TEST(AudioMediaType, OtherNamesOfTheSameFormatsGiveTheirExtension)
{
    EXPECT_EQ(AudioMediaType::extension("audio/mp4"), QString("m4a"));
    EXPECT_EQ(AudioMediaType::extension("audio/mpeg"), QString("mp3"));
    EXPECT_EQ(AudioMediaType::extension("audio/x-unknown"), std::nullopt);
    EXPECT_EQ(AudioMediaType::extension("AUDIO/WAV"), std::nullopt);
}

} // namespace
