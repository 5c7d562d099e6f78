#include "Storage/KeychainStore.h"
#include "Storage/KeychainError.h"
#include "Storage/OpenAIKeychainStore.h"
#include "fakes/FakeKeychainBackend.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

GenericPasswordKeychainItem geminiItem()
{
    return {KeychainStore::service(), QStringLiteral("GEMINI_API_KEY"),
        QStringLiteral("Vocapel Gemini API Key"), std::nullopt};
}

GenericPasswordKeychainItem openAIItem()
{
    return {KeychainStore::service(), QStringLiteral("OPENAI_API_KEY"),
        QStringLiteral("Vocapel OpenAI API Key"), std::nullopt};
}

class KeychainStoreWithFake : public ::testing::Test {
protected:
    std::shared_ptr<FakeKeychainBackend> m_backend = std::make_shared<FakeKeychainBackend>();
    KeychainStore m_gemini{std::nullopt, m_backend};
    OpenAIKeychainStore m_openAI{m_backend};
};

} // namespace

TEST_F(KeychainStoreWithFake, EachStoreWritesItsOwnItemUnderTheSharedService)
{
    EXPECT_FALSE(KeychainStore::service().isEmpty());
    EXPECT_EQ(OpenAIKeychainStore::service(), KeychainStore::service());

    m_gemini.set(QStringLiteral("g-key"));
    m_openAI.set(QStringLiteral("o-key"));

    const auto gemini = m_backend->stored(geminiItem());
    const auto openAI = m_backend->stored(openAIItem());
    ASSERT_TRUE(gemini && openAI);
    EXPECT_EQ(gemini->data, "g-key");
    EXPECT_EQ(gemini->label, QStringLiteral("Vocapel Gemini API Key"));
    EXPECT_EQ(openAI->data, "o-key");
    EXPECT_EQ(openAI->label, QStringLiteral("Vocapel OpenAI API Key"));
    EXPECT_EQ(m_backend->itemCount(), 2);
}

TEST_F(KeychainStoreWithFake, KeysAreStoredAsUtf8Unchanged)
{
    const QString keys[] = {
        QStringLiteral("sk-テスト🔑"),
        QString(),
        QStringLiteral("  key with blanks\n"),
        QStringLiteral("\uFEFFkey after a byte-order mark"),
    };
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        m_gemini.set(key);
        EXPECT_EQ(m_backend->stored(geminiItem())->data, key.toUtf8());
        EXPECT_EQ(m_gemini.value(), key);
    }
}

TEST_F(KeychainStoreWithFake, DataThatIsNotUtf8ReadsAsNoValue)
{
    const QByteArray invalid[] = {
        QByteArray("\xff\xfe"),
        QByteArray("sk-\xe3\x83"), // cut inside a character
        QByteArray("\xed\xa0\x80"), // an encoded surrogate
        QByteArray("\xc0\xaf"), // overlong form
    };
    for (const QByteArray& bytes : invalid) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        m_backend->put(openAIItem(), bytes);
        EXPECT_EQ(m_openAI.value(), std::nullopt);
    }
}

TEST_F(KeychainStoreWithFake, NoItemReadsAsNoValue)
{
    EXPECT_EQ(m_gemini.value(), std::nullopt);
    EXPECT_EQ(m_openAI.value(), std::nullopt);
}

TEST_F(KeychainStoreWithFake, FailuresReachTheCallerWithTheirDescription)
{
    struct Case {
        qint32 status;
        QString message;
        QString description;
    };
    const Case cases[] = {
        {12345, QString(), QStringLiteral("Keychainエラー (12345)")},
        {-25293, QString(), QStringLiteral("Keychainエラー (-25293)")},
        {2, QStringLiteral("Cannot create an item in a locked collection"),
            QStringLiteral("Cannot create an item in a locked collection")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        m_backend->failReads(KeychainError(c.status, c.message));
        m_backend->failWrites(KeychainError(c.status, c.message));
        try {
            m_gemini.value();
            ADD_FAILURE() << "value() did not throw";
        } catch (const KeychainError& error) {
            EXPECT_EQ(error.status(), c.status);
            EXPECT_EQ(error.description(), c.description);
        }
        try {
            m_openAI.set(QStringLiteral("k"));
            ADD_FAILURE() << "set() did not throw";
        } catch (const KeychainError& error) {
            EXPECT_EQ(error.description(), c.description);
        }
    }
}

TEST_F(KeychainStoreWithFake, AFailingWriteKeepsThePreviousKey)
{
    m_gemini.set(QStringLiteral("old-key"));
    m_backend->failWrites(KeychainError(5, QStringLiteral("write refused")));

    EXPECT_THROW(m_gemini.set(QStringLiteral("new-key")), KeychainError);

    m_backend->failWrites(std::nullopt);
    EXPECT_EQ(m_gemini.value(), QStringLiteral("old-key"));
    EXPECT_EQ(m_backend->removeCalls(), 0);
}

TEST_F(KeychainStoreWithFake, AnAccessGroupSelectsItsOwnItem)
{
    KeychainStore grouped(QStringLiteral("team.group"), m_backend);
    grouped.set(QStringLiteral("grouped-key"));
    m_gemini.set(QStringLiteral("plain-key"));

    GenericPasswordKeychainItem item = geminiItem();
    item.accessGroup = QStringLiteral("team.group");
    EXPECT_EQ(m_backend->stored(item)->data, "grouped-key");
    EXPECT_EQ(grouped.value(), QStringLiteral("grouped-key"));
    EXPECT_EQ(m_gemini.value(), QStringLiteral("plain-key"));
}
