#include "cli/LiveProbeArguments.h"

#include <gtest/gtest.h>

namespace vocapel {

void PrintTo(const LiveProbeOptions& o, std::ostream* os)
{
    *os << "{" << o.path.toStdString() << ", " << o.mode.toStdString() << ", "
        << (o.includesVocabulary ? "vocab" : "no-vocab") << "}";
}

namespace {

TEST(LiveProbeArgumentsTest, ParsesTheProbeCommandLine)
{
    struct Case {
        QStringList arguments;
        std::optional<LiveProbeOptions> options;
    };
    const Case cases[] = {
        {{"Vocapel", "--live-probe", "a.wav"}, LiveProbeOptions{"a.wav", "SMART", true}},
        {{"Vocapel", "--live-probe", "a.wav", "--mode", "verbatim"},
            LiveProbeOptions{"a.wav", "VERBATIM", true}},
        {{"Vocapel", "--mode", "Smart", "--live-probe", "a.wav"},
            LiveProbeOptions{"a.wav", "SMART", true}},
        {{"Vocapel", "--live-probe", "a.wav", "--mode"}, LiveProbeOptions{"a.wav", "SMART", true}},
        {{"Vocapel", "--live-probe", "a.wav", "--mode", "fast"}, std::nullopt},
        {{"Vocapel", "--live-probe", "a.wav", "--mode", "VERBATIM", "--mode", "x"},
            LiveProbeOptions{"a.wav", "VERBATIM", true}},
        {{"Vocapel", "--no-vocab", "--live-probe", "a.wav"},
            LiveProbeOptions{"a.wav", "SMART", false}},
        // The path is taken as it is, even when it looks like an option.
        {{"Vocapel", "--live-probe", "--no-vocab"}, LiveProbeOptions{"--no-vocab", "SMART", false}},
        {{"Vocapel", "--live-probe", "日本語 の.wav", "--live-probe", "b.wav"},
            LiveProbeOptions{"日本語 の.wav", "SMART", true}},
        {{"Vocapel", "--live-probe"}, std::nullopt},
        {{"Vocapel", "a.wav"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(LiveProbeArguments::parse(c.arguments), c.options);
    }
}

} // namespace
} // namespace vocapel
