#include "Reports/MumoExceptionCatcher.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vocapel;

namespace {

struct ReasonlessError : std::exception {
    const char* what() const noexcept override { return ""; }
};

} // namespace

TEST(MumoExceptionCatcher, CompletedBlockGivesNoError)
{
    bool ran = false;
    EXPECT_FALSE(MumoExceptionCatcher::tryBlock([&] { ran = true; }).has_value());
    EXPECT_TRUE(ran);
}

TEST(MumoExceptionCatcher, TurnsExceptionsIntoErrorValues)
{
    struct Case {
        std::function<void()> block;
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("device is busy"); }, "std::runtime_error",
            "device is busy"},
        {[] { throw std::invalid_argument("マイクなし"); }, "std::invalid_argument", "マイクなし"},
        {[] { throw ReasonlessError(); }, "(anonymous namespace)::ReasonlessError", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = MumoExceptionCatcher::tryBlock(c.block);
        ASSERT_TRUE(error.has_value());
        EXPECT_STREQ(MumoNativeError::domain, "MumoNative");
        EXPECT_EQ(MumoNativeError::code, 1);
        EXPECT_EQ(error->name, QString::fromUtf8(c.name));
        EXPECT_EQ(error->reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(error->localizedDescription(), error->reason);
    }
}

TEST(MumoExceptionCatcher, LetsOtherThrownValuesThrough)
{
    EXPECT_THROW(MumoExceptionCatcher::tryBlock([] { throw 42; }), int);
}
