#include "Dictation/KeyEventPoster.h"
#include "Storage/AppLogger.h"
#include "platform/KeyEventBackend.h"

#include "support/TempDataDir.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

class RefusingBackend final : public KeyEventBackend {
public:
    bool isAvailable() const override { return true; }
    bool postCommandKey(CommandKey key) override
    {
        posted.push_back(key);
        return accepts;
    }
    bool accepts = false;
    std::vector<CommandKey> posted;
};

class KeyEventPosterTest : public test::TempDataDir { };

TEST_F(KeyEventPosterTest, AKeystrokeThatCouldNotBePostedIsLogged)
{
    AppLogger logger(dir());
    RefusingBackend backend;
    KeyEventPoster poster(backend, &logger);
    poster.postPaste();
    poster.postCopy();
    backend.accepts = true;
    poster.postPaste();
    EXPECT_EQ(backend.posted, (std::vector{CommandKey::v, CommandKey::c, CommandKey::v}));
    const QString log = logger.tail(10);
    EXPECT_EQ(log.count(QStringLiteral("key event FAILED: ")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("key event FAILED: paste")));
    EXPECT_TRUE(log.contains(QStringLiteral("key event FAILED: copy")));
}

} // namespace
