#pragma once

#include "Guidance/RecentAPIErrorCardContent.h"
#include "Guidance/TierBillingContent.h"
#include "History/UsageCardPolicy.h"
#include "Shell/Home/HomePagePresentation.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vocapel {

class AppState;
class HTTPSession;
class LoginItemSuggestionBanner;
class MumoText;
class RecentAPIErrorCard;
class StatCard;
class TierBillingCard;
class UsageEstimateCard;

// The first page of the main window: the tagline, every notice that keeps dictation from
// working, the billing and last-failure cards, how to use the hot keys, the usage tiles,
// the free-tier estimate and the version. It keeps no state of its own: each section is
// rebuilt from the state when what it shows changes.
class HomePage : public QWidget {
    Q_OBJECT

public:
    // `onOpenSettings` switches the main window to the settings page; `session` is the
    // program's HTTP session, for the error report.
    HomePage(AppState& state, std::function<void()> onOpenSettings,
        std::shared_ptr<HTTPSession> session = {}, QWidget* parent = nullptr);

    // The sections shown now, top to bottom.
    QList<QWidget*> shownSections() const;
    // Each conditional section's widget, null while it is not shown.
    LoginItemSuggestionBanner* loginItemSuggestion() const;
    QWidget* missingKeyWarning() const { return m_missingKey.child; }
    QWidget* accessibilityWarning() const { return m_accessibility.child; }
    QWidget* hotkeyWarning() const { return m_hotkeyFailure.child; }
    QWidget* fnWarning() const { return m_fn.child; }
    TierBillingCard* tierBillingCard() const;
    RecentAPIErrorCard* recentAPIErrorCard() const;
    MumoText* hotkeyHint() const { return m_hint; }
    const QList<StatCard*>& statCards() const { return m_tiles; }
    UsageEstimateCard* usageCard() const;
    MumoText* versionLine() const { return m_version; }

    // Redraws every section from the state.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A place in the column holding at most one widget; it takes no room while empty.
    struct Section {
        QWidget* holder = nullptr;
        QVBoxLayout* layout = nullptr;
        QWidget* child = nullptr;
    };
    Section addSection(const QString& name, int spaceAbove, int spaceBelow = 0);
    // Puts `next` (or nothing) in place of the section's widget.
    void replace(Section& section, QWidget* next);
    // Rebuilds a section only when its key changed.
    template <typename Key, typename Build>
    void follow(
        Section& section, std::optional<Key>& shown, const std::optional<Key>& next, Build build);

    void pressFnButton();
    void openSettingsForFailedHotkey();

    QPointer<AppState> m_state;
    std::function<void()> m_onOpenSettings;
    std::shared_ptr<HTTPSession> m_session;
    QVBoxLayout* m_column = nullptr;

    Section m_login;
    Section m_missingKey;
    Section m_accessibility;
    Section m_hotkeyFailure;
    Section m_fn;
    Section m_tierBilling;
    Section m_recentError;
    Section m_usage;
    MumoText* m_tagline = nullptr;
    MumoText* m_hint = nullptr;
    QWidget* m_grid = nullptr;
    QList<StatCard*> m_tiles;
    MumoText* m_version = nullptr;

    std::optional<bool> m_shownLogin;
    std::optional<QStringList> m_shownMissingKey;
    std::optional<bool> m_shownAccessibility;
    std::optional<QList<QString>> m_shownHotkeyFailure;
    std::optional<HomePagePresentation::FnGuidance> m_shownFn;
    std::optional<TierBillingContent> m_shownTierBilling;
    std::optional<RecentAPIErrorCardContent> m_shownRecentError;
    std::optional<UsageCardContent> m_shownUsage;
};

} // namespace vocapel
