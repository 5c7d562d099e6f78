#include "Views/Home/HomePage.h"

#include "Failures/FailureGuidance.h"
#include "Guidance/RecentAPIErrorCardPolicy.h"
#include "History/History.h"
#include "Hotkeys/Hotkeys.h"
#include "Keys/APIKeys.h"
#include "Shell/LoginItem.h"
#include "Shell/Permissions.h"
#include "State/AppState.h"
#include "Views/Home/HomeWarnings.h"
#include "Views/Home/LoginItemSuggestionBanner.h"
#include "Views/Home/RecentAPIErrorCard.h"
#include "Views/Home/StatCard.h"
#include "Views/Home/TierBillingCard.h"
#include "Views/Home/UsageEstimateCard.h"
#include "Views/Kit/Panels/MumoWarningBanner.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QTimeZone>
#include <QVBoxLayout>

namespace vocapel {

HomePage::HomePage(AppState& state, std::function<void()> onOpenSettings,
    std::shared_ptr<HTTPSession> session, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_onOpenSettings(std::move(onOpenSettings))
    , m_session(std::move(session))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("homePage"));
    m_column->setContentsMargins(28, 0, 28, 0);
    m_column->setSpacing(0);

    m_column->addSpacing(24);
    m_tagline = MumoText::make(HomePagePresentation::tagline(), 20, this, nullptr, QFont::Bold);
    m_tagline->setObjectName(QStringLiteral("tagline"));
    m_tagline->setWrapping(true);
    m_column->addWidget(m_tagline);

    m_login = addSection(QStringLiteral("loginSection"), 0);
    m_missingKey = addSection(QStringLiteral("missingKeySection"), 0);
    m_accessibility = addSection(QStringLiteral("accessibilitySection"), 0);
    m_hotkeyFailure = addSection(QStringLiteral("hotkeyFailureSection"), 0);
    m_fn = addSection(QStringLiteral("fnSection"), 0);
    m_tierBilling = addSection(QStringLiteral("tierBillingSection"), 10);
    m_recentError = addSection(QStringLiteral("recentErrorSection"), 10);

    m_column->addSpacing(8);
    m_hint = MumoText::make({}, 12, this, &Color::mumoSub);
    m_hint->setObjectName(QStringLiteral("hotkeyHint"));
    m_hint->setWrapping(true);
    m_column->addWidget(m_hint);
    m_column->addSpacing(14);

    m_grid = new QWidget(this);
    m_grid->setObjectName(QStringLiteral("statGrid"));
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    const QList<HomePagePresentation::StatTile> tiles = HomePagePresentation::statTiles({});
    for (int index = 0; index < tiles.size(); ++index) {
        auto* tile = new StatCard(tiles[index].value, tiles[index].label, m_grid);
        tile->setMinimumWidth(10);
        grid->addWidget(tile, index / 2, index % 2);
        m_tiles.append(tile);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    m_column->addWidget(m_grid);

    m_usage = addSection(QStringLiteral("usageSection"), 14);

    m_column->addSpacing(10);
    m_version = MumoText::make({}, 12, this, &Color::mumoSub);
    m_version->setObjectName(QStringLiteral("versionLine"));
    m_column->addWidget(m_version, 0, Qt::AlignHCenter);
    m_column->addSpacing(14);
    m_column->addStretch(1);

    refresh();

    const auto redraw = [this] { refresh(); };
    connect(&state, &AppState::configChanged, this, redraw);
    connect(&state.keys(), &APIKeys::hasAPIKeyChanged, this, redraw);
    connect(&state.keys(), &APIKeys::hasOpenAIKeyChanged, this, redraw);
    connect(&state.permissions(), &Permissions::isAccessibilityTrustedChanged, this, redraw);
    connect(&state.hotkeys(), &Hotkeys::hotkeyRegistrationFailureChanged, this, redraw);
    connect(&state.hotkeys(), &Hotkeys::isFnUsageNoneChanged, this, redraw);
    connect(&state.failures(), &FailureGuidance::recentAPIErrorChanged, this, redraw);
    connect(&state.failures(), &FailureGuidance::tierAssessmentChanged, this, redraw);
    connect(&state.history(), &History::usageChanged, this, redraw);
    connect(&state.loginItem(), &LoginItem::loginItemStatusChanged, this, redraw);
    connect(&state.loginItem(), &LoginItem::loginItemSuggestionDeferredChanged, this, redraw);
}

HomePage::Section HomePage::addSection(const QString& name, int spaceAbove, int spaceBelow)
{
    Section section;
    section.holder = new QWidget(this);
    section.holder->setObjectName(name);
    section.layout = new QVBoxLayout(section.holder);
    section.layout->setContentsMargins(0, spaceAbove, 0, spaceBelow);
    section.layout->setSpacing(0);
    section.holder->hide();
    m_column->addWidget(section.holder);
    return section;
}

void HomePage::replace(Section& section, QWidget* next)
{
    if (section.child) {
        // The old widget may be the sender of the click that led here.
        section.child->hide();
        section.layout->removeWidget(section.child);
        section.child->deleteLater();
    }
    section.child = next;
    if (next)
        section.layout->addWidget(next);
    section.holder->setVisible(next != nullptr);
}

template <typename Key, typename Build>
void HomePage::follow(
    Section& section, std::optional<Key>& shown, const std::optional<Key>& next, Build build)
{
    if (shown == next && (section.child != nullptr) == next.has_value())
        return;
    shown = next;
    replace(section, next ? build(*next) : nullptr);
}

void HomePage::refresh()
{
    if (!m_state)
        return;
    AppState& state = *m_state;
    const AppConfig& config = state.config();
    QWidget* holder = this;

    follow(m_login, m_shownLogin,
        state.loginItem().shouldShowLoginItemSuggestion() ? std::optional<bool>(true)
                                                          : std::nullopt,
        [&](bool) -> QWidget* {
            QPointer<AppState> weak(&state);
            return new LoginItemSuggestionBanner(
                [weak] {
                    if (!weak)
                        return;
                    try {
                        weak->loginItem().updateLoginItemRegistration(true);
                    } catch (const std::exception& error) {
                        weak->loginItem().showLoginItemRegistrationError(error);
                    }
                },
                [weak] {
                    if (weak)
                        weak->loginItem().deferLoginItemSuggestion();
                },
                holder);
        });

    const std::optional<ModelProvider> missing
        = state.keys().missingKeyProvider(config.model, ModelUse::dictate);
    std::optional<QStringList> missingKey;
    if (missing) {
        const HomePagePresentation::MissingKeyLines lines = HomePagePresentation::missingKeyLines(
            *missing, state.keys().hasAPIKey(), state.keys().hasOpenAIKey());
        missingKey = QStringList{QString::number(int(*missing)), lines.line1, lines.line2Prefix};
    }
    follow(m_missingKey, m_shownMissingKey, missingKey, [&](const QStringList& key) -> QWidget* {
        return HomeWarnings::missingKey(
            ModelProvider(key[0].toInt()), {key[1], key[2]},
            [this] {
                if (m_onOpenSettings)
                    m_onOpenSettings();
            },
            holder);
    });

    const bool trusted = state.permissions().isAccessibilityTrusted();
    follow(m_accessibility, m_shownAccessibility,
        trusted ? std::nullopt : std::optional<bool>(true),
        [&](bool) -> QWidget* { return HomeWarnings::accessibility(holder); });

    const std::optional<HotkeyRegistrationFailureState>& failure
        = state.hotkeys().hotkeyRegistrationFailure();
    follow(m_hotkeyFailure, m_shownHotkeyFailure,
        failure ? std::optional<QList<QString>>(failure->keyDisplays) : std::nullopt,
        [&](const QList<QString>& keys) -> QWidget* {
            return HomeWarnings::hotkeyFailure(
                keys, [this] { openSettingsForFailedHotkey(); }, holder);
        });

    // The notice's button opens the keyboard page, where the desktop has one.
    const bool canOpenKeyboard
        = state.permissions().hasSettingsPanel(DesktopSettingsPanel::keyboard);
    follow(m_fn, m_shownFn,
        HomePagePresentation::fnGuidance(config, trusted, state.hotkeys().isFnUsageNone()),
        [&](const HomePagePresentation::FnGuidance& guidance) -> QWidget* {
            std::function<void()> press;
            if (canOpenKeyboard)
                press = [this] { pressFnButton(); };
            return HomeWarnings::fnKey(guidance, std::move(press), holder);
        });

    follow(m_tierBilling, m_shownTierBilling, state.failures().homeTierBillingContent(),
        [&](const TierBillingContent& content) -> QWidget* {
            return new TierBillingCard(content, holder);
        });

    follow(m_recentError, m_shownRecentError,
        RecentAPIErrorCardPolicy::content(
            state.failures().recentAPIError(), state.currentDate(), QTimeZone::systemTimeZone()),
        [&](const RecentAPIErrorCardContent& content) -> QWidget* {
            QPointer<AppState> weak(&state);
            return new RecentAPIErrorCard(
                state, content,
                [this] {
                    if (m_onOpenSettings)
                        m_onOpenSettings();
                },
                [weak] {
                    if (weak)
                        weak->failures().updateRecentAPIError(std::nullopt);
                },
                m_session, holder);
        });

    m_hint->setText(HomePagePresentation::hotkeyHint(config));
    const QList<HomePagePresentation::StatTile> tiles
        = HomePagePresentation::statTiles(state.history().usage());
    for (int index = 0; index < tiles.size() && index < m_tiles.size(); ++index)
        m_tiles[index]->valueText()->setText(tiles[index].value);

    follow(m_usage, m_shownUsage, state.failures().homeUsageCardContent(),
        [&](const UsageCardContent& content) -> QWidget* {
            return new UsageEstimateCard(content, holder);
        });

    m_version->setText(HomePagePresentation::versionLine(QCoreApplication::applicationVersion()));
}

void HomePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_state)
        return;
    // Usage first, then the login item's status, as the desktop has them now.
    m_state->history().refreshUsage();
    m_state->loginItem().refreshLoginItemStatus();
}

QList<QWidget*> HomePage::shownSections() const
{
    QList<QWidget*> shown;
    for (int index = 0; index < m_column->count(); ++index) {
        QWidget* widget = m_column->itemAt(index)->widget();
        if (!widget || widget->isHidden())
            continue;
        const auto section = [&](const Section& candidate) { return candidate.holder == widget; };
        const Section* sections[] = {&m_login, &m_missingKey, &m_accessibility, &m_hotkeyFailure,
            &m_fn, &m_tierBilling, &m_recentError, &m_usage};
        QWidget* shownWidget = widget;
        for (const Section* candidate : sections) {
            if (section(*candidate))
                shownWidget = candidate->child;
        }
        if (shownWidget)
            shown.append(shownWidget);
    }
    return shown;
}

LoginItemSuggestionBanner* HomePage::loginItemSuggestion() const
{
    return qobject_cast<LoginItemSuggestionBanner*>(m_login.child);
}

TierBillingCard* HomePage::tierBillingCard() const
{
    return qobject_cast<TierBillingCard*>(m_tierBilling.child);
}

RecentAPIErrorCard* HomePage::recentAPIErrorCard() const
{
    return qobject_cast<RecentAPIErrorCard*>(m_recentError.child);
}

UsageEstimateCard* HomePage::usageCard() const
{
    return qobject_cast<UsageEstimateCard*>(m_usage.child);
}

void HomePage::pressFnButton()
{
    // The permission as it is at the press, which may differ from the drawn notice: without
    // synthetic keys no desktop setting helps.
    if (m_state && m_state->permissions().isAccessibilityTrusted())
        m_state->permissions().openSettingsPanel(DesktopSettingsPanel::keyboard);
}

void HomePage::openSettingsForFailedHotkey()
{
    if (!m_state)
        return;
    const std::optional<HotkeyRegistrationFailureState>& failure
        = m_state->hotkeys().hotkeyRegistrationFailure();
    m_state->hotkeys().setPendingHotkeyCaptureTarget(
        failure ? failure->captureTarget() : std::nullopt);
    if (m_onOpenSettings)
        m_onOpenSettings();
}

} // namespace vocapel
