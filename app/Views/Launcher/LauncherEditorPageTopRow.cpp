#include "Views/Launcher/LauncherEditorPage.h"

#include "Dictation/DictationSession.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherEditor.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/StepButtonsStyle.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Kit/Text/TextWrapping.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>

// The editor page's top row: the grid's size, the launcher's key, the preview button and the
// count of hidden cards.

namespace vocapel {

namespace {

// "非表示 N 枚" in a thin capsule, laid over the middle of the top row.
class HiddenBadge : public QWidget {
public:
    explicit HiddenBadge(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("hiddenBadge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_text = MumoText::make(QString(), 12, this, &Color::mumoSub);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->addWidget(m_text);
    }
    void setText(const QString& text)
    {
        m_text->setText(text);
        adjustSize();
    }
    QString text() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Color::mumoBorder.color(*this), 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    }

private:
    MumoText* m_text = nullptr;
};

// The 40-point top row; the badge stays centred over it.
class TopRow : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* badge = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        centreBadge();
    }

public:
    void centreBadge()
    {
        if (!badge)
            return;
        badge->adjustSize();
        badge->move((width() - badge->width()) / 2, (height() - badge->height()) / 2);
        badge->raise();
    }
};

} // namespace

QWidget* LauncherEditorPage::buildTopRow()
{
    auto* topRow = new TopRow(this);
    // 40 points, more where a large text zoom needs it.
    topRow->setMinimumHeight(40);
    topRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QWidget& row = *topRow;
    // The size controls at the left, the key line and the preview button at the right; at
    // a large text zoom the latter go on in a line of their own rather than cut the key.
    auto* controls = new FlowRow(&row, 12);
    controls->addWidget(MumoText::make(QStringLiteral("大きさ"), 13, &row));
    auto stepper = [&](const QString& name, const QString& prefix, qint64 low, qint64 high) {
        auto* box = new QSpinBox(&row);
        box->setObjectName(name);
        box->setPrefix(prefix);
        box->setRange(int(low), int(high));
        box->setSingleStep(1);
        box->setKeyboardTracking(false);
        box->setButtonSymbols(QAbstractSpinBox::PlusMinus);
        // "−" and "+" side by side, as tall as the field, in place of two small arrows.
        StepButtonsStyle::install(*box);
        controls->addWidget(box);
        return box;
    };
    m_columns = stepper(QStringLiteral("columnStepper"), QStringLiteral("横 "),
        LauncherLayout::minColumns, LauncherLayout::maxColumns);
    m_rows = stepper(QStringLiteral("rowStepper"), QStringLiteral("縦 "), LauncherLayout::minRows,
        LauncherLayout::maxRows);
    connect(m_columns, &QSpinBox::valueChanged, this,
        [this](int columns) { resizeGrid(columns, layout().rows); });
    connect(m_rows, &QSpinBox::valueChanged, this,
        [this](int rows) { resizeGrid(layout().columns, rows); });
    // A number typed and not yet confirmed is lost on quitting: the quit question names it.
    // Without keyboard tracking the box itself tells of no keystroke; its field does.
    for (QSpinBox* box : {m_columns, m_rows}) {
        if (auto* field = box->findChild<QLineEdit*>())
            connect(field, &QLineEdit::textChanged, this, &LauncherEditorPage::reportTypedSize);
    }
    auto* trailing = new QWidget(&row);
    auto* trailingLine = new QHBoxLayout(trailing);
    trailingLine->setContentsMargins(8, 0, 0, 0);
    trailingLine->setSpacing(12);
    trailingLine->addStretch(1);
    m_hotkey = MumoText::make(QString(), 12, trailing, &Color::mumoSub);
    m_hotkey->setObjectName(QStringLiteral("launcherHotkeyLine"));
    // At a large text zoom it wraps between its words rather than push the button out of
    // the page, and is never narrower than its longest word.
    m_hotkey->setWrapping(true);
    trailingLine->addWidget(m_hotkey, 0, Qt::AlignVCenter);
    auto* preview
        = new MumoButton(QStringLiteral("プレビュー"), AccentButtonStyle{13, 6}, trailing);
    preview->setObjectName(QStringLiteral("launcherPreviewButton"));
    connect(preview, &QAbstractButton::clicked, this, [this] {
        m_launcher.flushLauncherTextEdits();
        m_launcher.toggleLauncher();
    });
    m_preview = preview;
    trailingLine->addWidget(preview, 0, Qt::AlignVCenter);
    controls->addFillingWidget(trailing);
    auto* badge = new HiddenBadge(&row);
    topRow->badge = badge;
    m_badge = badge;
    return topRow;
}

void LauncherEditorPage::reportTypedSize()
{
    const auto typed = [](const QSpinBox& box) {
        const QString text = box.cleanText().trimmed();
        return !text.isEmpty() && text != QString::number(box.value());
    };
    m_state.shell().setHoldsUnsavedInput(
        UnsavedInput::launcherGridSize, typed(*m_columns) || typed(*m_rows));
}

void LauncherEditorPage::refreshTopRow()
{
    {
        // Only a size that really changed goes in: setValue rewrites the field's text, and a
        // number typed but not yet confirmed with Return would give way to an unrelated
        // refresh (a dictation ending, the window's size being remembered).
        const QSignalBlocker columns(m_columns);
        const QSignalBlocker rows(m_rows);
        if (m_columns->value() != layout().columns)
            m_columns->setValue(int(layout().columns));
        if (m_rows->value() != layout().rows)
            m_rows->setValue(int(layout().rows));
    }
    m_hotkey->setText(launcherHotkeyText());
    m_hotkey->setMinimumWidth(TextWrapping::widestWord(m_hotkey->text(), m_hotkey->font()));
    m_preview->setEnabled(!m_state.dictation().phase().is<AppPhase::Recording>());
    const std::optional<QString> badge
        = LauncherEditorPresentation::hiddenBadge(LauncherEditor::hiddenCount(layout()));
    auto* hidden = static_cast<HiddenBadge*>(m_badge);
    hidden->setText(badge.value_or(QString()));
    hidden->setVisible(badge.has_value());
    static_cast<TopRow*>(hidden->parentWidget())->centreBadge();
    const std::optional<QString>& error = m_launcher.launcherSaveError();
    m_saveError->setText(error.value_or(QString()));
    m_saveError->setVisible(error.has_value());
    refreshUnsavedAddresses();
    reportTypedSize();
}

} // namespace vocapel
