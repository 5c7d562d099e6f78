#include "Shell/MovedApplication.h"

#include <gtest/gtest.h>

using namespace vocapel;
using Place = MovedApplication::Place;

TEST(MovedApplication, TranslocationWinsAndOnlyReadOnlyVolumesCount)
{
    struct Case {
        const char* path;
        bool readOnly;
        std::optional<Place> expected;
    };
    const Case cases[] = {
        {"/private/var/folders/x/AppTranslocation/1/d/Vocapel", false, Place::translocated},
        {"/Volumes/Vocapel/AppTranslocation/Vocapel", true, Place::translocated},
        {"/Volumes/Vocapel/vocapel", true, Place::diskImage},
        {"/Volumes/Vocapel/vocapel", false, std::nullopt},
        {"/usr/bin/vocapel", true, std::nullopt},
        {"/home/u/Volumes/vocapel", true, std::nullopt},
        {"/home/u/bin/vocapel", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovedApplication::place(c.path, c.readOnly), c.expected) << c.path;
}

TEST(MovedApplication, LogLineNamesThePlaceAndThePath)
{
    EXPECT_EQ(MovedApplication::logLine(Place::translocated, "/a/AppTranslocation/b"),
        "translocated launch path=/a/AppTranslocation/b");
    EXPECT_EQ(MovedApplication::logLine(Place::diskImage, "/Volumes/V/vocapel"),
        "disk image launch path=/Volumes/V/vocapel");
}
