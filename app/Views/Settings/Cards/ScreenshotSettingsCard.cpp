#include "Views/Settings/Cards/ScreenshotSettingsCard.h"

#include "Shell/Settings/ScreenshotCardPolicy.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/DraftFieldBinding.h"
#include "Views/Settings/Rows/SegmentedPicker.h"
#include "Views/Settings/Rows/SettingNote.h"
#include "Views/Settings/Rows/SettingRowLabel.h"
#include "Views/Settings/Rows/SettingToggle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vocapel {
ScreenshotSettingsCard::ScreenshotSettingsCard(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("screenshotRows"));
    Settings& settings = state.settings();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // One line; at a large text zoom the boxes go on below.
    auto* targetRow = new QWidget(this);
    auto* targets = new FlowRow(targetRow, 12);
    targets->addWidget(SettingRowLabel::make(QStringLiteral("保存先"), targetRow));
    m_clipboard = new QCheckBox(QStringLiteral("クリップボードにコピー"), targetRow);
    m_clipboard->setObjectName(QStringLiteral("clipboardTarget"));
    m_desktop = new QCheckBox(QStringLiteral("デスクトップに保存"), targetRow);
    m_desktop->setObjectName(QStringLiteral("desktopTarget"));
    for (auto [box, target] : {std::pair{m_clipboard, ScreenshotTarget::clipboard},
             std::pair{m_desktop, ScreenshotTarget::desktop}}) {
        box->setFont(MumoFont::scaled(*this, 13));
        targets->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, target = target](bool on) {
            if (m_state)
                m_state->settings().setScreenshotTarget(target, on);
            // An uncheck of the last destination is refused and leaves the draft as it was.
            refresh();
        });
    }
    column->addWidget(targetRow);

    auto* formatRow = new QHBoxLayout();
    formatRow->addWidget(
        SettingRowLabel::make(QStringLiteral("ファイル形式"), this), 0, Qt::AlignVCenter);
    m_format = new SegmentedPicker({{QStringLiteral("PNG"), QStringLiteral("png")},
                                       {QStringLiteral("JPEG"), QStringLiteral("jpeg")}},
        this);
    m_format->setObjectName(QStringLiteral("screenshotFormat"));
    m_format->setAccessibleName(QStringLiteral("ファイル形式"));
    m_format->setFixedWidth(160);
    formatRow->addWidget(m_format, 0, Qt::AlignVCenter);
    formatRow->addStretch();
    column->addLayout(formatRow);
    const TextBinding format = draftFieldBinding(settings, &SettingsDraft::screenshotFormat);
    connect(m_format, &SegmentedPicker::chosen, this,
        [format](const QString& value) { format.set(value); });

    m_editPopup = new SettingToggle(QStringLiteral("撮ったあとに編集ボタンを出す"),
        draftFieldBinding(settings, &SettingsDraft::screenshotShowEditPopup), this);
    m_editPopup->setObjectName(QStringLiteral("editPopupToggle"));
    column->addWidget(m_editPopup);

    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(
        SettingRowLabel::make(QStringLiteral("ファイル名"), this), 0, Qt::AlignVCenter);
    m_filename = new QLineEdit(this);
    m_filename->setObjectName(QStringLiteral("filenameTemplate"));
    m_filename->setAccessibleName(QStringLiteral("ファイル名"));
    m_filename->setFixedWidth(360);
    nameRow->addWidget(m_filename, 0, Qt::AlignVCenter);
    nameRow->addStretch();
    column->addLayout(nameRow);
    const TextBinding filename
        = draftFieldBinding(settings, &SettingsDraft::screenshotFilenameTemplate);
    connect(m_filename, &QLineEdit::textEdited, this,
        [filename](const QString& typed) { filename.set(typed); });

    auto* help = new QVBoxLayout();
    help->setSpacing(4);
    MumoText* helpLine = settingNote(
        QStringLiteral("{ } の中に日付の書式を書けます: yyyy=年 MM=月 dd=日 HH=時 mm=分 ss=秒。"
                       "例: {yyyyMMdd_HHmmss}_shot → 20260904_074331_shot"),
        this);
    helpLine->setObjectName(QStringLiteral("filenameHelp"));
    help->addWidget(helpLine);
    m_preview = settingNote(QString(), this);
    m_preview->setObjectName(QStringLiteral("filenamePreview"));
    help->addWidget(m_preview);
    column->addLayout(help);

    // The desktop has no permission to ask for: X11 lets every client read the screen.
    MumoText* note = settingNote(
        QStringLiteral("画面が薄暗くなったらドラッグで範囲を選びます。Esc で中止"), this);
    note->setObjectName(QStringLiteral("screenshotNote"));
    column->addWidget(note);

    connect(&settings, &Settings::settingsDraftChanged, this, &ScreenshotSettingsCard::refresh);
    refresh();
}

void ScreenshotSettingsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The preview names the time the card is shown at.
    refresh();
}

void ScreenshotSettingsCard::refresh()
{
    if (!m_state)
        return;
    const SettingsDraft& draft = m_state->settings().settingsDraft().draft;
    {
        const QSignalBlocker clipboard(m_clipboard);
        const QSignalBlocker desktop(m_desktop);
        m_clipboard->setChecked(draft.screenshotToClipboard);
        m_desktop->setChecked(draft.screenshotToDesktop);
    }
    m_format->setSelectedValue(draft.screenshotFormat);
    m_editPopup->refresh();
    // Setting the same text again would move the cursor while the user types.
    if (m_filename->text() != draft.screenshotFilenameTemplate)
        m_filename->setText(draft.screenshotFilenameTemplate);
    m_preview->setText(ScreenshotCardPolicy::filenamePreview(
        draft.screenshotFilenameTemplate, draft.screenshotFormat, m_state->currentDate()));
}

} // namespace vocapel
