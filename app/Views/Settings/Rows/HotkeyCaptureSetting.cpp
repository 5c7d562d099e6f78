#include "Views/Settings/Rows/HotkeyCaptureSetting.h"

#include "Settings/DictateStyle.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/ModelUsePicker.h"
#include "Views/Settings/Rows/SegmentedPicker.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {

HotkeyCaptureSetting::HotkeyCaptureSetting(AppState& state, const QString& label,
    HotkeyCaptureTarget target, TextBinding model, ModelUse modelUse, Options options,
    QWidget* parent, Timer timer)
    : QWidget(parent)
    , m_model(model)
    , m_use(modelUse)
    , m_dictateStyle(options.dictateStyle)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The key's controls beside the label; below it where a large text zoom leaves no room.
    auto* labelRow = new QWidget(this);
    m_controls = new HotkeyRowControls(state, target, labelRow, std::move(timer));
    SettingRowLabel::labelledLine(*labelRow, label, m_controls);
    column->addWidget(labelRow);

    // The options under the controls; they go on in further lines where they do not fit.
    auto* optionsRow = new QWidget(this);
    FlowRow* options_ = SettingRowLabel::optionsLine(*optionsRow);
    if (options.dictateStyle || options.offersPromptPreview) {
        auto* group = new QWidget(optionsRow);
        auto* groupLine = new FlowRow(group, 4);
        groupLine->setLineSpacing(6);
        if (options.dictateStyle) {
            QList<SegmentedPicker::Segment> segments;
            for (DictateStyle style : DictateStyles::allCases)
                segments.append({title(style), toString(style)});
            m_style = new SegmentedPicker(segments, group);
            m_style->setObjectName(QStringLiteral("dictateStylePicker"));
            // 200 points, wider where a large text zoom needs it.
            m_style->setMinimumWidth(200);
            m_style->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            connect(m_style, &SegmentedPicker::chosen, this, [this](const QString& value) {
                m_dictateStyle->set(value);
                refresh();
            });
            groupLine->addWidget(m_style);
        }
        if (options.offersPromptPreview) {
            m_prompt = new QPushButton(QStringLiteral("プロンプトを見る"), group);
            m_prompt->setObjectName(QStringLiteral("viewPromptButton"));
            m_prompt->setAutoDefault(false);
            connect(m_prompt, &QPushButton::clicked, this,
                &HotkeyCaptureSetting::promptPreviewRequested);
            groupLine->addWidget(m_prompt);
        }
        options_->addWidget(group);
    }
    m_picker = new ModelUsePicker(state, modelUse, model, options.dictateStyle, optionsRow);
    options_->addWidget(m_picker);
    column->addWidget(optionsRow);

    if (options.hasNote) {
        m_note = MumoText::make(QString(), 12, this, &Color::mumoSub);
        m_note->setObjectName(QStringLiteral("hotkeyRowNote"));
        m_note->setWrapping(true);
        m_note->setContentsMargins(0, 0, 0, 0);
        auto* noteLine = new QHBoxLayout();
        noteLine->setContentsMargins(SettingRowLabel::width, 0, 0, 0);
        noteLine->addWidget(m_note, 1);
        column->addLayout(noteLine);
    }
    refresh();
}

void HotkeyCaptureSetting::setValue(const QString& value)
{
    m_controls->setValue(value);
}

void HotkeyCaptureSetting::setNote(const QString& note)
{
    if (m_note)
        m_note->setText(note);
}

void HotkeyCaptureSetting::refresh()
{
    m_picker->refresh();
    const bool transcribeOnly = ModelCatalog::isTranscribeOnly(m_model.get(), m_use);
    if (m_style) {
        // A transcription-only dictation model writes the words as spoken.
        const bool dictatesVerbatim
            = ModelCatalog::isTranscribeOnly(m_model.get(), ModelUse::dictate);
        m_style->setSelectedValue(
            dictatesVerbatim ? toString(DictateStyle::verbatim) : m_dictateStyle->get());
        m_style->setEnabled(!transcribeOnly);
    }
    if (m_prompt)
        m_prompt->setEnabled(!transcribeOnly);
}

} // namespace vocapel
