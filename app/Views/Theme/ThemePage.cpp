#include "Views/Theme/ThemePage.h"

#include "Settings/ThemeCatalog.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Theme/AppearancePicker.h"
#include "Views/Theme/ThemeCardGrid.h"
#include "Views/Theme/ThemePanelCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vocapel {

namespace {

MumoText* note(const QString& text, QWidget* parent)
{
    auto* label = MumoText::make(text, 12, parent, &Color::mumoSub);
    label->setWrapping(true);
    return label;
}

} // namespace

ThemePage::ThemePage(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 20);
    column->setSpacing(12);
    column->addWidget(MumoText::make(QStringLiteral("テーマ"), 20, this, nullptr, QFont::Bold));

    auto* sections = new QVBoxLayout;
    sections->setSpacing(16);
    column->addLayout(sections);

    auto* appearance = new QWidget(this);
    auto* appearanceColumn = new QVBoxLayout(appearance);
    appearanceColumn->setContentsMargins(0, 0, 0, 0);
    appearanceColumn->setSpacing(4);
    auto* row = new QHBoxLayout;
    auto* label = MumoText::make(QStringLiteral("外観"), 13, appearance, nullptr, QFont::DemiBold);
    label->setFixedWidth(230);
    row->addWidget(label, 0, Qt::AlignVCenter);
    m_picker = new AppearancePicker(appearance);
    row->addWidget(m_picker, 0, Qt::AlignVCenter);
    row->addStretch();
    appearanceColumn->addLayout(row);
    appearanceColumn->addWidget(
        note(QStringLiteral("フローティングバーとランチャーは常に暗い配色です"), appearance));
    sections->addWidget(mumoSection(QStringLiteral("外観"), appearance, this));

    auto* themes = new QWidget(this);
    auto* themesColumn = new QVBoxLayout(themes);
    themesColumn->setContentsMargins(0, 0, 0, 0);
    themesColumn->setSpacing(12);
    themesColumn->addWidget(note(QStringLiteral("背景は薄く重ねます。フローティングバーの両端に飾り"
                                                "が付きます。クリックした瞬間に切り替わります"),
        themes));
    m_grid = new ThemeCardGrid(themes);
    const QString selected = ThemeCatalog::normalized(state.config().theme);
    for (const ThemeDefinition& theme : ThemeCatalog::all()) {
        auto* card = new ThemePanelCard(state, theme, theme.id == selected, m_grid);
        card->setObjectName(QStringLiteral("themeCard-") + theme.id);
        m_grid->addCard(card);
        m_cards.append(card);
        connect(card, &ThemePanelCard::clicked, this, [this, id = theme.id] {
            if (m_state)
                m_state->shell().updateTheme(id);
            // The card shows the configuration, not the click.
            showConfig();
        });
    }
    themesColumn->addWidget(m_grid);
    sections->addWidget(mumoSection(QStringLiteral("テーマ"), themes, this));
    column->addStretch();

    connect(m_picker, &AppearancePicker::chosen, this, [this](const QString& value) {
        if (m_state)
            m_state->shell().updateAppearance(value);
        showConfig();
    });
    connect(&state, &AppState::configChanged, this, &ThemePage::showConfig);
    showConfig();
}

void ThemePage::showConfig()
{
    if (!m_state)
        return;
    m_picker->setValue(m_state->config().appearance);
    const QString selected = ThemeCatalog::normalized(m_state->config().theme);
    for (ThemePanelCard* card : std::as_const(m_cards))
        card->setChecked(card->theme().id == selected);
}

} // namespace vocapel
