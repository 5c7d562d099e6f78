#include "Views/Settings/Cards/GeneralSettingsCard.h"

#include "Reports/ErrorReportModel.h"
#include "Reports/Reports.h"
#include "Settings/CrashReportPolicy.h"
#include "Shell/LoginItem.h"
#include "Shell/Settings/GeneralCardPolicy.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/ErrorReport/ErrorReportSettingsRow.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/DraftFieldBinding.h"
#include "Views/Settings/Rows/SegmentedPicker.h"
#include "Views/Settings/Rows/SettingNote.h"
#include "Views/Settings/Rows/SettingRowLabel.h"
#include "Views/Settings/Rows/SettingToggle.h"
#include "Views/Settings/Rows/ZoomSettingsRow.h"

#include <QVBoxLayout>

namespace vocapel {
namespace {

// A toggle with its note 4 points below.
QVBoxLayout* withNote(QWidget* control, MumoText* note)
{
    auto* group = new QVBoxLayout();
    group->setSpacing(4);
    group->addWidget(control);
    group->addWidget(note);
    return group;
}

} // namespace

GeneralSettingsCard::GeneralSettingsCard(
    AppState& state, std::shared_ptr<HTTPSession> session, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("generalRows"));
    Settings& settings = state.settings();
    QPointer<Settings> owner(&settings);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_zoom = new ZoomSettingsRow(state, this);
    column->addWidget(m_zoom);

    // One line; at a large text zoom the picker goes on below.
    auto* crashRow = new QWidget(this);
    auto* crashLine = new FlowRow(crashRow);
    crashLine->addWidget(SettingRowLabel::make(QStringLiteral("クラッシュレポート"), crashRow));
    m_crashReport = new SegmentedPicker({{QStringLiteral("毎回確認する"), CrashReportPolicy::ask},
                                            {QStringLiteral("常に送る"), CrashReportPolicy::always},
                                            {QStringLiteral("送らない"), CrashReportPolicy::never}},
        crashRow);
    m_crashReport->setObjectName(QStringLiteral("crashReportPolicy"));
    m_crashReport->setAccessibleName(QStringLiteral("クラッシュレポート"));
    // 310 points, wider where a large text zoom needs it.
    m_crashReport->setMinimumWidth(310);
    crashLine->addWidget(m_crashReport);
    const TextBinding crashPolicy = draftFieldBinding(settings, &SettingsDraft::crashReportPolicy);
    connect(m_crashReport, &SegmentedPicker::chosen, this,
        [crashPolicy](const QString& value) { crashPolicy.set(value); });
    m_crashNote = settingNote(QString(), this, QStringLiteral("crashReportNote"));
    refreshCrashNote();
    column->addLayout(withNote(crashRow, m_crashNote));

    m_errorReport = new ErrorReportSettingsRow(state, std::move(session), this);
    column->addWidget(m_errorReport);

    m_failureDialog = new SettingToggle(QStringLiteral("失敗したときにダイアログで知らせる"),
        {[owner] { return owner && owner->settingsDraft().failureDialog; },
            [owner](const bool& on) {
                if (owner)
                    owner->editDraft(
                        [&](DesktopSettingsDraft& draft) { draft.failureDialog = on; });
            }},
        this);
    m_failureDialog->setObjectName(QStringLiteral("failureDialogToggle"));
    column->addWidget(m_failureDialog);

    m_mainWindow = new SettingToggle(QStringLiteral("起動時にメインウインドウを表示"),
        draftFieldBinding(settings, &SettingsDraft::showMainWindowOnStart), this);
    m_mainWindow->setObjectName(QStringLiteral("mainWindowOnStartToggle"));
    column->addWidget(m_mainWindow);

    m_copyToClipboard
        = new SettingToggle(QStringLiteral("文字起こし内容をクリップボードにコピーする"),
            draftFieldBinding(settings, &SettingsDraft::copyToClipboard), this);
    m_copyToClipboard->setObjectName(QStringLiteral("copyToClipboardToggle"));
    column->addWidget(m_copyToClipboard);

    const TextBinding barPosition = draftFieldBinding(settings, &SettingsDraft::barPosition);
    m_barPosition = new SettingToggle(QStringLiteral("フローティングバーを毎回 画面の下中央に出す"),
        {[barPosition] { return GeneralCardPolicy::barAtBottomCenter(barPosition.get()); },
            [barPosition](const bool& on) { barPosition.set(GeneralCardPolicy::barPosition(on)); }},
        this);
    m_barPosition->setObjectName(QStringLiteral("barPositionToggle"));
    column->addLayout(withNote(m_barPosition,
        settingNote(
            QStringLiteral("オフのときは、前回ドラッグした位置に出します（アプリを再起動しても"
                           "引き継ぎます）"),
            this, QStringLiteral("barPositionNote"))));

    QPointer<LoginItem> loginItem(&state.loginItem());
    m_loginItem = new SettingToggle(QStringLiteral("ログイン時に自動で起動"),
        {[loginItem] { return loginItem && loginItem->loginItemEnabled(); },
            [loginItem](const bool& on) {
                if (!loginItem)
                    return;
                try {
                    loginItem->updateLoginItemRegistration(on);
                } catch (const std::exception& error) {
                    loginItem->showLoginItemRegistrationError(error);
                }
            }},
        this);
    m_loginItem->setObjectName(QStringLiteral("loginItemToggle"));
    column->addWidget(m_loginItem);

    column->addWidget(settingNote(
        QStringLiteral("メインウインドウを起動時に表示しない設定と組み合わせると、起動後は"
                       "静かにトレイに常駐します（トレイのないデスクトップでは"
                       "メインウインドウを表示します）"),
        this, QStringLiteral("generalClosingNote")));

    connect(&settings, &Settings::settingsDraftChanged, this, &GeneralSettingsCard::refresh);
    connect(&state.loginItem(), &LoginItem::loginItemEnabledChanged, this,
        &GeneralSettingsCard::refresh);
    refresh();
}

QString GeneralSettingsCard::crashReportNote(bool hasReportService)
{
    const QString note
        = QStringLiteral("アプリが予期せず終了した次の起動で、クラッシュログを作者に送るか"
                         "どうかを聞きます。送るのはクラッシュログとアプリのログ末尾だけ"
                         "です（API キー・録音した内容は含みません）");
    if (hasReportService)
        return note;
    return note + QStringLiteral("。報告先が設定されていないいまは、聞かずに何も送りません");
}

void GeneralSettingsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshCrashNote();
}

void GeneralSettingsCard::refreshCrashNote()
{
    // Read from the settings file whenever the card comes into view, not at every change of
    // the draft: a service set there holds at the next start.
    if (m_state)
        m_crashNote->setText(crashReportNote(m_state->reports().errorReport().hasReportService()));
}

void GeneralSettingsCard::refresh()
{
    if (!m_state)
        return;
    m_crashReport->setSelectedValue(m_state->settings().settingsDraft().draft.crashReportPolicy);
    for (SettingToggle* toggle :
        {m_failureDialog, m_mainWindow, m_copyToClipboard, m_barPosition, m_loginItem})
        toggle->refresh();
}

} // namespace vocapel
