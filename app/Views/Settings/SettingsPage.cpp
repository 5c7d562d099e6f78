#include "Views/Settings/SettingsPage.h"

#include "Audio/InputDevices.h"
#include "Dictation/PromptBuilder.h"
#include "Hotkeys/HotkeyCaptureKeyFilter.h"
#include "Hotkeys/Hotkeys.h"
#include "Keys/APIKeys.h"
#include "Shell/LoginItem.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Cards/ApiKeySettingsCard.h"
#include "Views/Settings/Cards/GeneralSettingsCard.h"
#include "Views/Settings/Cards/HotkeySettingsCard.h"
#include "Views/Settings/Cards/RecordingSettingsCard.h"
#include "Views/Settings/Cards/ScreenshotSettingsCard.h"
#include "Views/Settings/Cards/SoundSettingsCard.h"
#include "Views/Settings/Cards/SystemSettingsCard.h"
#include "Views/Settings/SettingsSaveControls.h"
#include "Views/Settings/Sheets/CustomPromptEditorSheet.h"
#include "Views/Settings/Sheets/PromptPreviewSheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vocapel {

SettingsPage::SettingsPage(AppState& state, QWidget* parent, std::shared_ptr<HTTPSession> session)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("settingsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    MumoText* title = MumoText::make(QStringLiteral("設定"), 20, this, nullptr, QFont::Bold);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(title, 0, Qt::AlignVCenter);
    header->addStretch();
    auto* controls = new SettingsSaveControls(state, this);
    m_saveControls.append(controls);
    header->addWidget(controls, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* cards = new QVBoxLayout();
    cards->setSpacing(16);
    cards->addWidget(
        mumoSection(QStringLiteral("API キー"), new ApiKeySettingsCard(state, this), this));
    m_hotkeySettings = new HotkeySettingsCard(state, this);
    m_hotkeyCard = settingsSection(
        QStringLiteral("機能ごとの設定"), QStringLiteral("hotkeySettings"), m_hotkeySettings);
    cards->addWidget(m_hotkeyCard);
    m_screenshotSettings = new ScreenshotSettingsCard(state, this);
    cards->addWidget(settingsSection(QStringLiteral("スクリーンショット"),
        QStringLiteral("screenshotSettings"), m_screenshotSettings));
    m_soundSettings = new SoundSettingsCard(state, this);
    cards->addWidget(settingsSection(
        QStringLiteral("効果音"), QStringLiteral("soundSettings"), m_soundSettings));
    m_recordingSettings = new RecordingSettingsCard(state, this);
    cards->addWidget(settingsSection(QStringLiteral("録音と整形"),
        QStringLiteral("recordingAndFormattingSettings"), m_recordingSettings));
    m_generalSettings = new GeneralSettingsCard(state, std::move(session), this);
    cards->addWidget(settingsSection(
        QStringLiteral("一般"), QStringLiteral("appBehaviorSettings"), m_generalSettings));
    cards->addWidget(
        mumoSection(QStringLiteral("システム"), new SystemSettingsCard(state, this), this));
    column->addLayout(cards);
    column->addStretch();

    connect(m_hotkeySettings, &HotkeySettingsCard::promptPreviewRequested, this,
        &SettingsPage::showPrompt);
    connect(m_hotkeySettings, &HotkeySettingsCard::promptEditorRequested, this,
        &SettingsPage::editPrompt);
    connect(&state.hotkeys(), &Hotkeys::hotkeyCaptureResultChanged, this,
        &SettingsPage::takeCaptureResult);
    connect(&state.hotkeys(), &Hotkeys::pendingHotkeyCaptureTargetChanged, this,
        &SettingsPage::schedulePendingCapture);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        &SettingsPage::followApplicationState);
}

SettingsPage::~SettingsPage()
{
    removeKeyFilter();
}

const char* SettingsPage::targetProperty()
{
    return "hotkeyCaptureTarget";
}

QString SettingsPage::targetName(HotkeyCaptureTarget target)
{
    using Kind = HotkeyCaptureTarget::Kind;
    switch (target.kind) {
    case Kind::dictate:
        return QStringLiteral("dictate");
    case Kind::edit:
        return QStringLiteral("edit");
    case Kind::custom:
        return QStringLiteral("custom%1").arg(target.slot);
    case Kind::filePage:
        return QStringLiteral("filePage");
    case Kind::launcher:
        return QStringLiteral("launcher");
    case Kind::screenshot:
        return QStringLiteral("screenshot");
    }
    return {};
}

QWidget* SettingsPage::settingsSection(const QString& title, const QString& bodyName, QWidget* rows)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The card's own rows; they grow with their wrapped text and are never squeezed.
    auto* body = new QWidget(content);
    body->setObjectName(bodyName + QStringLiteral("Body"));
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    new QVBoxLayout(body);
    body->layout()->setContentsMargins(0, 0, 0, 0);
    rows->setParent(body);
    body->layout()->addWidget(rows);
    column->addWidget(body);
    column->addSpacing(12);
    auto* bar = new QHBoxLayout();
    bar->addStretch();
    auto* controls = new SettingsSaveControls(*m_state, content);
    m_saveControls.append(controls);
    bar->addWidget(controls, 0, Qt::AlignVCenter);
    column->addLayout(bar);
    MumoCard* card = mumoSection(title, content, this);
    card->setObjectName(bodyName + QStringLiteral("Card"));
    return card;
}

QWidget* SettingsPage::rowFor(HotkeyCaptureTarget target) const
{
    const QString name = targetName(target);
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->property(targetProperty()).toString() == name)
            return child;
    }
    return m_hotkeyCard;
}

void SettingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_state)
        return;
    m_state->keys().clearKeyTestResults();
    m_state->devices().refresh();
    m_state->loginItem().refreshLoginItemStatus();
    installKeyFilter();
    schedulePendingCapture();
}

void SettingsPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ++m_pendingRun;
    removeKeyFilter();
    closeSheets();
    if (!m_state)
        return;
    m_state->hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    m_state->hotkeys().clearAllHotkeyAvailability();
}

void SettingsPage::showPrompt(PromptPreviewKind kind)
{
    if (!m_state)
        return;
    if (m_promptPreview)
        m_promptPreview->close();
    m_promptPreview = new PromptPreviewSheet(m_state->settings().promptPreview(kind), this);
    presentSheet(m_promptPreview);
}

void SettingsPage::editPrompt(const CustomPromptEditorTarget& target)
{
    if (!m_state)
        return;
    if (m_promptEditor)
        m_promptEditor->close();
    m_promptEditor = new CustomPromptEditorSheet(
        target.index, PromptBuilder::editableCustomInstruction(target.prompt), this);
    const int index = target.index;
    connect(m_promptEditor, &CustomPromptEditorSheet::saved, this,
        [this, index](const QString& stored) {
            if (m_state)
                m_state->settings().setCustomPrompt(index, stored);
        });
    // An edit not confirmed with "OK" is named by the quit question while the sheet is open.
    CustomPromptEditorSheet* sheet = m_promptEditor;
    connect(
        sheet->editor(), &QPlainTextEdit::textChanged, this, [this, sheet, given = sheet->text()] {
            if (m_state)
                m_state->shell().setHoldsUnsavedInput(
                    UnsavedInput::customPrompt, sheet->text() != given);
        });
    connect(sheet, &QDialog::finished, this, [this] {
        if (m_state)
            m_state->shell().setHoldsUnsavedInput(UnsavedInput::customPrompt, false);
    });
    presentSheet(m_promptEditor);
}

PromptPreviewSheet* SettingsPage::promptPreviewSheet() const
{
    return m_promptPreview;
}

CustomPromptEditorSheet* SettingsPage::promptEditorSheet() const
{
    return m_promptEditor;
}

void SettingsPage::presentSheet(QDialog* sheet)
{
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    WindowAppearance::apply(*sheet, WindowAppearance::modeLike(*this));
    sheet->open();
}

void SettingsPage::closeSheets()
{
    if (m_promptPreview)
        m_promptPreview->close();
    if (m_promptEditor)
        m_promptEditor->close();
}

void SettingsPage::installKeyFilter()
{
    if (m_keyFilter || !m_state)
        return;
    m_keyFilter = new HotkeyCaptureKeyFilter(m_state->hotkeys(), this);
    qApp->installEventFilter(m_keyFilter);
}

void SettingsPage::removeKeyFilter()
{
    if (!m_keyFilter)
        return;
    qApp->removeEventFilter(m_keyFilter);
    delete m_keyFilter;
    m_keyFilter = nullptr;
}

void SettingsPage::followApplicationState(Qt::ApplicationState applicationState)
{
    if (applicationState != Qt::ApplicationActive || !isVisible() || !m_state)
        return;
    // A microphone plugged in or a login item approved meanwhile shows at once.
    m_state->devices().refresh();
    m_state->loginItem().refreshLoginItemStatus();
}

void SettingsPage::takeCaptureResult()
{
    if (!m_state)
        return;
    const HotkeyCaptureResult& result = m_state->hotkeys().hotkeyCaptureResult();
    if (result.kind == HotkeyCaptureResult::Kind::captured)
        m_state->settings().assign(result.value, result.target);
}

void SettingsPage::schedulePendingCapture()
{
    const quint64 run = ++m_pendingRun;
    if (!isVisible() || !m_state || !m_state->hotkeys().pendingHotkeyCaptureTarget())
        return;
    // After the rows are laid out.
    QTimer::singleShot(0, this, [this, run] { runPendingCapture(run); });
}

void SettingsPage::runPendingCapture(quint64 run)
{
    if (run != m_pendingRun || !m_state || !isVisible())
        return;
    Hotkeys& hotkeys = m_state->hotkeys();
    const std::optional<HotkeyCaptureTarget> target = hotkeys.pendingHotkeyCaptureTarget();
    if (!target)
        return;
    scrollToCentre(rowFor(*target));
    hotkeys.beginHotkeyCapture(*target, m_state->settings().draftValue(*target));
    hotkeys.setPendingHotkeyCaptureTarget(std::nullopt);
}

void SettingsPage::scrollToCentre(QWidget* row)
{
    if (!row)
        return;
    QScrollArea* area = nullptr;
    for (QWidget* up = parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    if (!area || !area->widget())
        return;
    const int middle = row->mapTo(area->widget(), QPoint(0, row->height() / 2)).y();
    area->verticalScrollBar()->setValue(middle - area->viewport()->height() / 2);
}

} // namespace vocapel
