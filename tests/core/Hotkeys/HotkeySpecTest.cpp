#include "Hotkeys/HotkeySpec.h"
#include "Hotkeys/HotkeyParseError.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vocapel;

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

HotkeyParseError parseError(const QString& text)
{
    try {
        HotkeySpec::parse(text);
    } catch (const HotkeyParseError& error) {
        return error;
    }
    ADD_FAILURE() << "parsed: " << text.toStdString();
    return HotkeyParseError::missingMainKey();
}

TEST(HotkeySpecParse, AcceptedTextsGiveKeyModifiersCanonicalTextAndDisplay)
{
    struct Case {
        const char* text;
        quint32 keyCode;
        quint32 modifiers;
        const char* normalized;
        const char* display;
    };
    const Case cases[] = {
        {"Shift + Cmd + Space", 49, 0x300, "shift+cmd+space", "Shift+Super+Space"},
        {"cmd+opt+4", 21, 0x900, "cmd+opt+4", "Alt+Super+4"},
        {"alt+F1", 122, 0x800, "opt+f1", "Alt+F1"},
        {"ctrl+control+k", 40, 0x1000, "ctrl+k", "Ctrl+K"},
        {"fn", 63, 0, "fn", "Fn"},
        {" FN ", 63, 0, "fn", "Fn"},
        {"space+cmd", 49, 0x100, "cmd+space", "Super+Space"},
        {"cmd+shift+space", 49, 0x300, "cmd+shift+space", "Shift+Super+Space"},
        {"command+option+control+shift+f19", 80, 0x1B00, "cmd+opt+ctrl+shift+f19",
            "Ctrl+Alt+Shift+Super+F19"},
        {"\u3000shift\t+\nz", 6, 0x200, "shift+z", "Shift+Z"},
        {"0", 29, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HotkeySpec spec = HotkeySpec::parse(u(c.text));
        EXPECT_EQ(spec.keyCode, c.keyCode);
        EXPECT_EQ(spec.modifiers, c.modifiers);
        EXPECT_EQ(spec.normalized, u(c.normalized));
        EXPECT_EQ(spec.displayName(), u(c.display));
    }
}

TEST(HotkeySpecParse, RefusedTextsNameTheFirstFault)
{
    struct Case {
        const char* text;
        HotkeyParseError expected;
        const char* description;
    };
    const Case cases[] = {
        {"cmd+fn", HotkeyParseError::unsupported(u("fn")), "対応していないキー: fn"},
        {"fn+fn", HotkeyParseError::unsupported(u("fn")), "対応していないキー: fn"},
        {"fn+", HotkeyParseError::unsupported(u("fn")), "対応していないキー: fn"},
        {"", HotkeyParseError::unsupported({}), "対応していないキー: "},
        {"   ", HotkeyParseError::unsupported({}), "対応していないキー: "},
        {"cmd+", HotkeyParseError::unsupported({}), "対応していないキー: "},
        {"cmd++a", HotkeyParseError::unsupported({}), "対応していないキー: "},
        {"cmd+shift", HotkeyParseError::missingMainKey(), "メインのキーがありません"},
        {"cmd+a+b", HotkeyParseError::multipleMainKeys(), "メインのキーは1つだけ指定してください"},
        {"a+a", HotkeyParseError::multipleMainKeys(), "メインのキーは1つだけ指定してください"},
        {"a+b+hyper", HotkeyParseError::multipleMainKeys(),
            "メインのキーは1つだけ指定してください"},
        {"hyper+a+b", HotkeyParseError::unsupported(u("hyper")), "対応していないキー: hyper"},
        {"f 1", HotkeyParseError::unsupported(u("f 1")), "対応していないキー: f 1"},
        {"f20", HotkeyParseError::unsupported(u("f20")), "対応していないキー: f20"},
        {"cmd+Return", HotkeyParseError::unsupported(u("return")), "対応していないキー: return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HotkeyParseError error = parseError(u(c.text));
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(error.description(), u(c.description));
    }
}

TEST(HotkeySpecParse, EqualityComparesTheCanonicalTextToo)
{
    HotkeySpec a = HotkeySpec::parse(u("cmd+shift+space"));
    HotkeySpec b = HotkeySpec::parse(u("shift+cmd+space"));
    EXPECT_EQ(a.keyCode, b.keyCode);
    EXPECT_EQ(a.modifiers, b.modifiers);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, HotkeySpec::parse(u("CMD + SHIFT + SPACE")));
}

TEST(HotkeySpecCaptured, BuildsTheCanonicalTextInAFixedOrder)
{
    struct Case {
        quint32 keyCode;
        quint32 modifiers;
        std::optional<const char*> normalized;
        quint32 keptModifiers;
    };
    const Case cases[] = {
        {49, 0x300, "shift+cmd+space", 0x300},
        {63, 0, "fn", 0},
        {63, 0x100, std::nullopt, 0},
        {36, 0, std::nullopt, 0}, // return
        {0, 0x1B00, "shift+cmd+opt+ctrl+a", 0x1B00},
        // Bits beyond the four modifiers (caps lock 0x400, the mouse button 0x80) are
        // dropped but do not refuse the key.
        {122, 0x100 | 0x400 | 0x80, "cmd+f1", 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyCode << " " << c.modifiers);
        auto spec = HotkeySpec::captured(c.keyCode, c.modifiers);
        ASSERT_EQ(spec.has_value(), c.normalized.has_value());
        if (!spec)
            continue;
        EXPECT_EQ(spec->normalized, u(*c.normalized));
        EXPECT_EQ(spec->keyCode, c.keyCode);
        EXPECT_EQ(spec->modifiers, c.keptModifiers);
        // What a capture produces parses back to the same key.
        HotkeySpec reparsed = HotkeySpec::parse(spec->normalized);
        EXPECT_EQ(reparsed, *spec);
    }
}

TEST(HotkeySpecDisplay, UnknownKeyCodeShowsTheStoredPieces)
{
    EXPECT_EQ((HotkeySpec{999, 0x100, u("cmd+x")}).displayName(), u("Super+X"));
    // The key's name comes from the code, not from the text.
    EXPECT_EQ((HotkeySpec{0, 0x100, u("cmd+b")}).displayName(), u("Super+A"));
    // fn with a modifier is no longer the plain "Fn".
    EXPECT_EQ((HotkeySpec{63, 0x100, u("cmd+fn")}).displayName(), u("Super+Fn"));
}

TEST(HotkeySpecTable, HoldsFiftySevenKeysWithDistinctCodesThatRoundTrip)
{
    QSet<QString> names;
    for (quint32 code = 0; code < 256; ++code) {
        auto name = HotkeySpec::mainKey(code);
        if (!name)
            continue;
        EXPECT_FALSE(names.contains(*name)) << name->toStdString();
        names.insert(*name);
        EXPECT_EQ(HotkeySpec::parse(*name).keyCode, code) << name->toStdString();
    }
    EXPECT_EQ(names.size(), 57);
    EXPECT_FALSE(HotkeySpec::mainKey(36).has_value());
    EXPECT_FALSE(HotkeySpec::mainKey(90).has_value()); // f20
}

TEST(HotkeySpecTable, IsBuiltOnceWhenThreadsArriveTogether)
{
    std::vector<std::thread> threads;
    std::vector<std::optional<QString>> found(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&found, i] { found[i] = HotkeySpec::mainKey(49); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& name : found)
        EXPECT_EQ(name, std::optional<QString>(u("space")));
}

} // namespace
