#pragma once

#include "Providers/Keys/APIKeyTesterProtocol.h"

#include <QStringList>
#include <condition_variable>
#include <map>
#include <mutex>

namespace vocapel::test {

// A key tester whose tests block until the test releases them. The outcome of a key is
// `invalidKey` unless set in `outcomes`. Thread-safe.
class GatedKeyTester final : public APIKeyTesterProtocol {
public:
    APIKeyTestResult test(ModelProvider, const QString& apiKey) override
    {
        std::unique_lock lock(m_mutex);
        m_tested.append(apiKey);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open || m_released.contains(apiKey); });
        m_released.removeOne(apiKey);
        const auto outcome = m_outcomes.find(apiKey);
        return {outcome == m_outcomes.end() ? APIKeyTestOutcome::invalidKey : outcome->second,
            std::nullopt, std::nullopt};
    }

    void setOutcome(const QString& key, APIKeyTestOutcome outcome)
    {
        std::lock_guard lock(m_mutex);
        m_outcomes[key] = outcome;
    }
    // Lets one waiting (or the next) test of `key` finish.
    void release(const QString& key)
    {
        std::lock_guard lock(m_mutex);
        m_released.append(key);
        m_changed.notify_all();
    }
    // Lets every test finish at once from now on.
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    ~GatedKeyTester() override { open(); }
    // The keys tested so far, in order.
    QStringList tested() const
    {
        std::lock_guard lock(m_mutex);
        return m_tested;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    QStringList m_released;
    QStringList m_tested;
    std::map<QString, APIKeyTestOutcome> m_outcomes;
};

} // namespace vocapel::test
