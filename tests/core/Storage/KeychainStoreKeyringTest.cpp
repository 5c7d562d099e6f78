// test-labels: keyring
#include "Storage/KeychainError.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"
#include "platform/PlatformServices.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vocapel;

namespace {

struct ItemListing {
    int count = 0;
    QStringList labels;
};

// What the keyring holds for a service and account, as the command-line client lists it.
ItemListing listItems(const QString& account)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("secret-tool"),
        {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("service"),
            KeychainStore::service(), QStringLiteral("account"), account});
    process.waitForFinished(10000);
    ItemListing listing;
    const QStringList lines = QString::fromUtf8(process.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            ++listing.count;
        if (line.startsWith(QStringLiteral("label = ")))
            listing.labels.append(line.mid(8));
    }
    return listing;
}

// Stores raw bytes the way another program could.
bool storeRawItem(const QString& account, const QByteArray& bytes)
{
    QProcess process;
    process.start(QStringLiteral("secret-tool"),
        {QStringLiteral("store"), QStringLiteral("--label=raw"), QStringLiteral("service"),
            KeychainStore::service(), QStringLiteral("account"), account});
    process.write(bytes);
    process.closeWriteChannel();
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

// Runs against the throw-away keyring of scripts/with-test-services; never against the
// keyring of the person running the tests.
class KeychainStoreOnKeyring : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("VOCAPEL_TEST_SERVICES_INNER"))
            GTEST_SKIP() << "needs the private keyring of scripts/with-test-services";
        clear();
    }
    void TearDown() override
    {
        if (qEnvironmentVariableIsSet("VOCAPEL_TEST_SERVICES_INNER"))
            clear();
    }
    static void clear()
    {
        for (const QString& account : {KeychainStore::account(), OpenAIKeychainStore::account()})
            createKeychainBackend()->remove({KeychainStore::service(), account, {}, {}});
    }

    std::shared_ptr<KeychainBackend> m_backend = createKeychainBackend();
    KeychainStore m_gemini{std::nullopt, m_backend};
    OpenAIKeychainStore m_openAI{m_backend};
};

} // namespace

TEST_F(KeychainStoreOnKeyring, NoItemGivesNoValue)
{
    EXPECT_EQ(m_gemini.value(), std::nullopt);
    EXPECT_EQ(m_openAI.value(), std::nullopt);
}

TEST_F(KeychainStoreOnKeyring, KeysRoundTripUnchanged)
{
    const QString keys[]
        = {QStringLiteral("sk-テスト🔑"), QStringLiteral(" spaced key \n"), QString()};
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        m_gemini.set(key);
        EXPECT_EQ(m_gemini.value(), key);
    }
}

TEST_F(KeychainStoreOnKeyring, StoringTwiceLeavesOneItemWithTheSecondValueAndTheLabel)
{
    m_openAI.set(QStringLiteral("first"));
    m_openAI.set(QStringLiteral("second"));

    EXPECT_EQ(m_openAI.value(), QStringLiteral("second"));
    const ItemListing listing = listItems(OpenAIKeychainStore::account());
    EXPECT_EQ(listing.count, 1);
    EXPECT_EQ(listing.labels, QStringList{QStringLiteral("Vocapel OpenAI API Key")});
}

TEST_F(KeychainStoreOnKeyring, GeminiAndOpenAIItemsAreIndependent)
{
    m_gemini.set(QStringLiteral("gemini-1"));
    m_openAI.set(QStringLiteral("openai-1"));
    m_gemini.set(QStringLiteral("gemini-2"));

    EXPECT_EQ(m_gemini.value(), QStringLiteral("gemini-2"));
    EXPECT_EQ(m_openAI.value(), QStringLiteral("openai-1"));
    EXPECT_EQ(listItems(KeychainStore::account()).labels,
        QStringList{QStringLiteral("Vocapel Gemini API Key")});
}

TEST_F(KeychainStoreOnKeyring, AnItemWithBytesThatAreNotUtf8GivesNoValue)
{
    ASSERT_TRUE(storeRawItem(KeychainStore::account(), QByteArray("\xff\xfe-key")));
    EXPECT_EQ(m_gemini.value(), std::nullopt);
}

TEST_F(KeychainStoreOnKeyring, AKeyChangedElsewhereIsReadAtOnce)
{
    m_gemini.set(QStringLiteral("AIza-first"));
    ASSERT_EQ(m_gemini.value(), QStringLiteral("AIza-first"));
    // Another store over a backend of its own, as the settings page or another program.
    KeychainStore(std::nullopt, createKeychainBackend()).set(QStringLiteral("AIza-second"));
    EXPECT_EQ(m_gemini.value(), QStringLiteral("AIza-second"));
    clear();
    EXPECT_EQ(m_gemini.value(), std::nullopt);
}

TEST(KeychainStoreWithoutSecretService, ReadingAndStoringAreErrors)
{
    // A fresh process, so that no connection to the test bus exists yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vocapel-no-bus");
            int failures = 0;
            try {
                KeychainStore(std::nullopt, createKeychainBackend()).value();
            } catch (const KeychainError& error) {
                failures += error.description().isEmpty() ? 0 : 1;
            }
            try {
                OpenAIKeychainStore(createKeychainBackend()).set(QStringLiteral("key"));
            } catch (const KeychainError& error) {
                failures += error.description().isEmpty() ? 0 : 1;
            }
            std::_Exit(failures == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
