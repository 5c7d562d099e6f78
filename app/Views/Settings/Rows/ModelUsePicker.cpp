#include "Views/Settings/Rows/ModelUsePicker.h"

#include "Keys/APIKeys.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/TitleFittingMenu.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace vocapel {

ModelUsePicker::ModelUsePicker(AppState& state, ModelUse use, TextBinding model,
    std::optional<TextBinding> dictateStyle, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_use(use)
    , m_model(std::move(model))
    , m_dictateStyle(std::move(dictateStyle))
{
    setObjectName(QStringLiteral("modelUsePicker"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_menu = new TitleFittingMenu(this);
    m_menu->setObjectName(QStringLiteral("modelMenu"));
    m_menu->setFont(MumoFont::scaled(*this, 13));
    row->addWidget(m_menu, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // As tall as the menu is where its titles wrap.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);

    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        if (const std::optional<ModelPickerChoice> choice = m_entries.value(index))
            choose(*choice);
    });
    connect(&state.keys(), &APIKeys::hasOpenAIKeyChanged, this, &ModelUsePicker::rebuild);
    rebuild();
}

void ModelUsePicker::rebuild()
{
    if (!m_state)
        return;
    const QSignalBlocker blocker(m_menu);
    m_menu->clear();
    m_entries.clear();
    m_menu->addItem(ModelPickerPolicy::defaultEntryTitle(m_use, m_state->keys().hasOpenAIKey()));
    m_entries.append(ModelPickerChoice::recommended());
    const auto addDivider = [this] {
        m_menu->insertSeparator(m_menu->count());
        m_entries.append(std::nullopt);
    };
    const auto addPresets = [this](const QList<ModelPreset>& presets) {
        for (const ModelPreset& preset : presets) {
            m_menu->addItem(preset.title);
            m_entries.append(ModelPickerChoice::preset(preset.id));
        }
    };
    addDivider();
    addPresets(ModelPickerPolicy::geminiEntries(m_use));
    const QList<ModelPreset> openAI = ModelPickerPolicy::openAIEntries(m_use);
    if (!openAI.isEmpty()) {
        addDivider();
        addPresets(openAI);
    }
    refresh();
}

void ModelUsePicker::refresh()
{
    const ModelPickerChoice shown = ModelPickerPolicy::selection(m_model.get(), m_use);
    const QSignalBlocker blocker(m_menu);
    m_menu->setCurrentIndex(int(m_entries.indexOf(shown)));
}

void ModelUsePicker::choose(const ModelPickerChoice& choice)
{
    const ModelPickerPolicy::Written written
        = ModelPickerPolicy::choose(choice, m_use, m_dictateStyle.has_value());
    m_model.set(written.model);
    if (written.dictateStyle && m_dictateStyle)
        m_dictateStyle->set(*written.dictateStyle);
    refresh();
}

} // namespace vocapel
