#pragma once

#include "Shell/Launcher/Launcher.h"

#include "Settings/Launcher/LauncherLayoutStoring.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"

#include "support/AppStateRig.h"
#include "support/ManualTimers.h"
#include "support/Mocks.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vocapel::test {

// Hands out the layout it holds and keeps the last one saved, and every one saved in order;
// with `failure` set a save throws it and keeps nothing.
class HeldLayout final : public LauncherLayoutStoring {
public:
    LauncherLayout loadLauncher() override
    {
        ++loads;
        return layout;
    }
    void saveLauncher(const LauncherLayout& saved) override
    {
        ++saves;
        if (failure)
            throw std::runtime_error(failure->toStdString());
        layout = saved;
        history.append(saved);
    }

    LauncherLayout layout = LauncherLayout::defaultLayout();
    int loads = 0;
    int saves = 0;
    QList<LauncherLayout> history;
    std::optional<QString> failure;
};

// A launcher of its own over a state of fakes: its layout in a HeldLayout, its log in a
// folder of its own, mocks for the clipboard and the workspace, and its delayed steps on
// the rig's clock (timers.advance runs them).
struct LauncherRig {
    explicit LauncherRig(const AppConfig& config = AppConfig::defaults())
    {
        state.setConfig(config);
    }

    QStringList log() const { return AppStateRig::logLinesIn(logDir.path()); }
    // Lines logged since the last call.
    QStringList newLog()
    {
        const QStringList lines = log();
        const QStringList fresh = lines.mid(m_readLines);
        m_readLines = lines.size();
        return fresh;
    }
    Launcher::Services services()
    {
        return {store, paster, workspace, std::make_shared<AppLogger>(logDir.path()),
            [this](std::chrono::milliseconds delay, std::function<void()> fire) {
                return timers.start(delay, std::move(fire));
            }};
    }

    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    ManualTimers timers{rig.clock};
    QTemporaryDir logDir;
    std::shared_ptr<HeldLayout> store = std::make_shared<HeldLayout>();
    std::shared_ptr<::testing::NiceMock<MockPasting>> paster
        = std::make_shared<::testing::NiceMock<MockPasting>>();
    std::shared_ptr<::testing::NiceMock<MockWorkspaceOpening>> workspace
        = std::make_shared<::testing::NiceMock<MockWorkspaceOpening>>();
    std::unique_ptr<Launcher> launcher = std::make_unique<Launcher>(state, services());

private:
    qsizetype m_readLines = 0;
};

} // namespace vocapel::test
