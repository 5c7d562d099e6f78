#include "Views/Settings/Cards/HotkeySettingsCard.h"

#include "Dictation/DictateModelNotePolicy.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/Hotkeys.h"
#include "Keys/APIKeys.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/ModelCatalog.h"
#include "Providers/ProviderWebPages.h"
#include "Shell/Permissions.h"
#include "Shell/Settings/HotkeyFieldDefaults.h"
#include "Shell/Settings/ModelPickerChoice.h"
#include "Shell/Settings/Settings.h"
#include "Shell/WorkspaceOpening.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/CustomHotkeySetting.h"
#include "Views/Settings/Rows/HotkeyCaptureSetting.h"
#include "Views/Settings/Rows/HotkeyOnlySetting.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/HotkeyRowDivider.h"
#include "Views/Settings/Rows/SettingNote.h"
#include "Views/Settings/SettingsPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vocapel {
namespace {

MumoButton* secondaryButton(const QString& title, QWidget* parent)
{
    auto* button = new MumoButton(title, SecondaryButtonStyle{13, 6}, parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QString keyNotes()
{
    return QStringLiteral("※ ホットキーは保存した瞬間から切り替わります（再起動不要）\n※ 既定は ")
        + HotkeyDisplayText::of(AppConfig::defaults().hotkey)
        + QStringLiteral("。F9 などの F キーに変更した場合、キーボードによっては Fn "
                         "を押しながら使います");
}

QString launcherNote()
{
    return HotkeyDisplayText::of(AppConfig::defaults().launcherHotkey)
        + QStringLiteral(" が効かないときは、デスクトップのキーボードショートカット（入力ソースの"
                         "切り替えなど）が同じキーを使っていないか確かめてください");
}

// The row's field as the page names it, so that it can scroll the row into view.
void markRow(QWidget* row, HotkeyCaptureTarget target)
{
    row->setProperty(SettingsPage::targetProperty(), SettingsPage::targetName(target));
}

} // namespace

HotkeySettingsCard::HotkeySettingsCard(AppState& state, QWidget* parent, Timer timer)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("featureHotkeyCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    MumoText* notes = settingNote(keyNotes(), this);
    notes->setObjectName(QStringLiteral("hotkeyNotes"));
    column->addWidget(notes);

    auto* fnRow = new QHBoxLayout();
    // X11 never sees Fn: the keyboard handles it before any key event is sent.
    MumoText* fnNote = settingNote(
        QStringLiteral("Fn キーはキーボードの中で処理されてデスクトップに届かないため、"
                       "単独では割り当てられません"),
        this);
    fnNote->setObjectName(QStringLiteral("fnNote"));
    fnRow->addWidget(fnNote, 1, Qt::AlignVCenter);
    m_keyboardSettings = secondaryButton(QStringLiteral("キーボード設定を開く"), this);
    m_keyboardSettings->setObjectName(QStringLiteral("keyboardSettingsButton"));
    connect(m_keyboardSettings, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->permissions().openSettingsPanel(DesktopSettingsPanel::keyboard);
    });
    fnRow->addWidget(m_keyboardSettings, 0, Qt::AlignVCenter);
    column->addLayout(fnRow);

    auto* clashRow = new QHBoxLayout();
    m_clashNote = settingNote(clashNoteText(true), this);
    m_clashNote->setObjectName(QStringLiteral("clashNote"));
    clashRow->addWidget(m_clashNote, 1, Qt::AlignVCenter);
    m_shortcutSettings = secondaryButton(QStringLiteral("ショートカット設定を開く"), this);
    m_shortcutSettings->setObjectName(QStringLiteral("shortcutSettingsButton"));
    connect(m_shortcutSettings, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->permissions().openSettingsPanel(DesktopSettingsPanel::keyboardShortcuts);
    });
    clashRow->addWidget(m_shortcutSettings, 0, Qt::AlignVCenter);
    column->addLayout(clashRow);

    column->addWidget(buildRows(timer));

    Settings& settings = state.settings();
    connect(&settings, &Settings::settingsDraftChanged, this, &HotkeySettingsCard::refresh);
    connect(&state.hotkeys(), &Hotkeys::isFnUsageNoneChanged, this, &HotkeySettingsCard::refresh);
    connect(&state.keys(), &APIKeys::hasOpenAIKeyChanged, this, &HotkeySettingsCard::refresh);
    for (HotkeyRowControls* editor : editors())
        wire(editor);
    connect(m_edit, &HotkeyCaptureSetting::promptPreviewRequested, this,
        [this] { emit promptPreviewRequested(PromptPreviewKind::edit); });
    for (CustomHotkeySetting* row : std::as_const(m_custom)) {
        connect(row, &CustomHotkeySetting::promptEditorRequested, this, [this, row] {
            if (!m_state)
                return;
            const QList<CustomPromptConfig>& draftSlots
                = m_state->settings().settingsDraft().draft.customPrompts;
            if (row->index() < draftSlots.size())
                emit promptEditorRequested({row->index(), draftSlots[row->index()].prompt});
        });
    }
    refresh();
}

QWidget* HotkeySettingsCard::buildRows(const Timer& timer)
{
    AppState& state = *m_state;
    auto* rows = new QWidget(this);
    rows->setObjectName(QStringLiteral("hotkeyRows"));
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto divider = [rows, column] { column->addWidget(new HotkeyRowDivider(rows)); };

    HotkeyCaptureSetting::Options dictation;
    dictation.dictateStyle = draftText(&SettingsDraft::dictateStyle);
    dictation.hasNote = true;
    m_dictation = new HotkeyCaptureSetting(state, QStringLiteral("音声入力キー"),
        HotkeyCaptureTarget::dictate(), draftText(&SettingsDraft::model), ModelUse::dictate,
        dictation, rows, timer);
    HotkeyCaptureSetting::Options edit;
    edit.offersPromptPreview = true;
    m_edit
        = new HotkeyCaptureSetting(state, QStringLiteral("編集キー"), HotkeyCaptureTarget::edit(),
            draftText(&SettingsDraft::editModel), ModelUse::edit, edit, rows, timer);
    for (int index = 0; index < CustomPromptConfig::slotCount; ++index)
        m_custom.append(new CustomHotkeySetting(state, index, customModel(index), rows, timer));
    m_filePage = new HotkeyCaptureSetting(state, QStringLiteral("ファイル起こしを開く"),
        HotkeyCaptureTarget::filePage(), draftText(&SettingsDraft::fileModel), ModelUse::file, {},
        rows, timer);
    m_launcher = new HotkeyOnlySetting(
        state, QStringLiteral("ランチャーを開く"), HotkeyCaptureTarget::launcher(), rows, timer);
    m_screenshot = new HotkeyOnlySetting(state, QStringLiteral("スクリーンショットを撮る"),
        HotkeyCaptureTarget::screenshot(), rows, timer);

    markRow(m_dictation, HotkeyCaptureTarget::dictate());
    markRow(m_edit, HotkeyCaptureTarget::edit());
    for (CustomHotkeySetting* row : std::as_const(m_custom))
        markRow(row, HotkeyCaptureTarget::custom(row->index()));
    markRow(m_filePage, HotkeyCaptureTarget::filePage());
    markRow(m_launcher, HotkeyCaptureTarget::launcher());
    markRow(m_screenshot, HotkeyCaptureTarget::screenshot());

    divider();
    column->addWidget(m_dictation);
    divider();
    column->addWidget(m_edit);
    for (CustomHotkeySetting* row : std::as_const(m_custom)) {
        divider();
        column->addWidget(row);
    }
    divider();
    column->addWidget(m_filePage);
    divider();
    auto* launcherBlock = new QVBoxLayout();
    launcherBlock->setSpacing(6);
    launcherBlock->addWidget(m_launcher);
    MumoText* note = settingNote(launcherNote(), rows);
    note->setObjectName(QStringLiteral("launcherNote"));
    launcherBlock->addWidget(note);
    column->addLayout(launcherBlock);
    divider();
    column->addWidget(m_screenshot);
    divider();

    m_defaultModelNote = settingNote(defaultModelNoteText(false), rows);
    m_defaultModelNote->setObjectName(QStringLiteral("defaultModelNote"));
    column->addWidget(m_defaultModelNote);
    auto* links = new QHBoxLayout();
    links->setContentsMargins(0, 4, 0, 0);
    const auto link = [this, rows](const QString& title, const QUrl& page) {
        auto* button = new MumoLinkButton(
            title, std::nullopt,
            [this, page] {
                // A page the desktop cannot open is left alone, as a link on a web page is.
                if (m_state)
                    m_state->workspace().open(page);
            },
            rows);
        return button;
    };
    MumoLinkButton* gemini
        = link(QStringLiteral("Gemini の料金表"), ProviderWebPages::geminiPricing());
    gemini->setObjectName(QStringLiteral("geminiPricingLink"));
    links->addWidget(gemini, 0, Qt::AlignVCenter);
    MumoLinkButton* openAI
        = link(QStringLiteral("OpenAI の料金表"), APIKeyLinks::openAIPricingURL());
    openAI->setObjectName(QStringLiteral("openAIPricingLink"));
    links->addWidget(openAI, 0, Qt::AlignVCenter);
    links->addStretch();
    column->addLayout(links);
    return rows;
}

QString HotkeySettingsCard::defaultModelNoteText(bool hasOpenAIKey)
{
    // The rows' menus name the same model in their "デフォルト（…）" entries.
    return QStringLiteral("デフォルト＝現在 ")
        + ModelPickerPolicy::defaultModelTitle(ModelUse::dictate, hasOpenAIKey)
        + QStringLiteral("（アップデートで変わることがあります。特定のモデルを使い続けたいときは"
                         "行ごとに選んでください）");
}

QString HotkeySettingsCard::clashNoteText(bool canOpenShortcutSettings)
{
    if (canOpenShortcutSettings) {
        return QStringLiteral("キーが使えないときは、デスクトップ側のショートカットと重なっていない"
                              "か確認してください");
    }
    return QStringLiteral("キーが使えないときは、デスクトップの設定にあるキーボードショートカットの"
                          "一覧で、同じキーが使われていないか確認してください");
}

QList<HotkeyRowControls*> HotkeySettingsCard::editors() const
{
    QList<HotkeyRowControls*> all{m_dictation->controls(), m_edit->controls()};
    for (CustomHotkeySetting* row : m_custom)
        all.append(row->controls());
    all << m_filePage->controls() << m_launcher->controls() << m_screenshot->controls();
    return all;
}

void HotkeySettingsCard::wire(HotkeyRowControls* editor)
{
    const HotkeyCaptureTarget target = editor->target();
    connect(editor, &HotkeyRowControls::beginRequested, this, [this, target] {
        // The field's text at the press is what a cancelled capture gives back.
        if (m_state)
            m_state->hotkeys().beginHotkeyCapture(target, m_state->settings().draftValue(target));
    });
    connect(editor, &HotkeyRowControls::resetRequested, this, [this, target] {
        if (m_state)
            m_state->settings().assign(HotkeyFieldDefaults::defaultText(target), target);
    });
}

void HotkeySettingsCard::markSharedKeys()
{
    const QList<HotkeyRowControls*> all = editors();
    QList<std::pair<HotkeyRegistrationTarget, QString>> fieldTexts;
    for (const HotkeyRowControls* editor : all)
        fieldTexts.append({HotkeyRegistrationTarget::of(editor->target()), editor->value()});
    const QList<HotkeySharedKey> shared = HotkeyAssignmentValidator::sharedKeys(fieldTexts);
    for (HotkeyRowControls* editor : all) {
        const HotkeyRegistrationTarget target = HotkeyRegistrationTarget::of(editor->target());
        QString warning;
        for (const HotkeySharedKey& key : shared) {
            if (key.targets.contains(target))
                warning = key.fieldWarning(target);
        }
        editor->setSharedKeyWarning(warning);
    }
}

TextBinding HotkeySettingsCard::draftText(QString SettingsDraft::*field)
{
    return {[this, field] {
                return m_state ? m_state->settings().settingsDraft().draft.*field : QString();
            },
        [this, field](const QString& value) {
            editDraft([&](SettingsDraft& draft) { draft.*field = value; });
        }};
}

TextBinding HotkeySettingsCard::customModel(int index)
{
    return {[this, index] {
                return m_state ? m_state->settings().settingsDraft().draft.customModels.value(index)
                               : QString();
            },
        [this, index](const QString& value) {
            editDraft([&](SettingsDraft& draft) {
                if (index < draft.customModels.size())
                    draft.customModels[index] = value;
            });
        }};
}

void HotkeySettingsCard::editDraft(const std::function<void(SettingsDraft&)>& change)
{
    if (!m_state)
        return;
    DesktopSettingsDraft draft = m_state->settings().settingsDraft();
    change(draft.draft);
    m_state->settings().setSettingsDraft(draft);
}

void HotkeySettingsCard::refresh()
{
    if (!m_state)
        return;
    const Settings& settings = m_state->settings();
    const SettingsDraft& draft = settings.settingsDraft().draft;
    m_defaultModelNote->setText(defaultModelNoteText(m_state->keys().hasOpenAIKey()));
    m_dictation->setValue(draft.hotkey);
    m_dictation->setNote(DictateModelNotePolicy::note(draft.model));
    m_dictation->refresh();
    m_edit->setValue(draft.editHotkey);
    m_edit->refresh();
    for (CustomHotkeySetting* row : std::as_const(m_custom)) {
        row->setValue(draft.customPrompts.value(row->index()).hotkey);
        row->refresh();
    }
    m_filePage->setValue(draft.filePageHotkey);
    m_filePage->refresh();
    m_launcher->controls()->setValue(draft.launcherHotkey);
    m_screenshot->controls()->setValue(draft.screenshotHotkey);
    markSharedKeys();
    // Only while a fn key is assigned and the desktop would still act on fn itself, and
    // only where the desktop has a keyboard page to open.
    const Permissions& permissions = m_state->permissions();
    m_keyboardSettings->setVisible(settings.draftHasFn() && !m_state->hotkeys().isFnUsageNone()
        && permissions.hasSettingsPanel(DesktopSettingsPanel::keyboard));
    // Without a page to open, the note says where the shortcuts are.
    const bool canOpenShortcuts
        = permissions.hasSettingsPanel(DesktopSettingsPanel::keyboardShortcuts);
    m_shortcutSettings->setVisible(canOpenShortcuts);
    m_clashNote->setText(clashNoteText(canOpenShortcuts));
}

} // namespace vocapel
