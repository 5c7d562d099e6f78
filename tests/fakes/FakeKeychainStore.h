#pragma once

#include "Storage/KeychainError.h"
#include "Storage/KeychainStoreProtocol.h"

namespace vocapel::test {

// One key-store item in memory; reads and writes can be made to fail.
class FakeKeychainStore final : public KeychainStoreProtocol {
public:
    explicit FakeKeychainStore(std::optional<QString> stored = std::nullopt)
        : stored(std::move(stored))
    {
    }

    std::optional<QString> value() override
    {
        if (failReads)
            throw KeychainError(-25300, QStringLiteral("read refused"));
        return stored;
    }
    void set(const QString& key) override
    {
        ++writes;
        if (failWrites)
            throw KeychainError(-25299, QStringLiteral("write refused"));
        stored = key;
    }

    std::optional<QString> stored;
    bool failReads = false;
    bool failWrites = false;
    int writes = 0;
};

} // namespace vocapel::test
