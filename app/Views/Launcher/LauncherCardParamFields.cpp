#include "Views/Launcher/LauncherCardParamFields.h"

#include "Foundation/RawValueEnum.h"
#include "Shell/Launcher/LauncherValidation.h"
#include "Views/Kit/Controls/MumoTextEditor.h"
#include "Views/Kit/Panels/OutlinedSurface.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherEditorForm.h"
#include "Views/Launcher/LauncherEditorPage.h"
#include "Views/Settings/Rows/SegmentedPicker.h"
#include "platform/InstalledApplications.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr int actionControlWidth = 420;

struct ActionSegment {
    LauncherPhraseAction action;
    const char16_t* title;
};
constexpr ActionSegment actionSegmentsInOrder[] = {
    {LauncherPhraseAction::copy, u"クリップボードにコピー"},
    {LauncherPhraseAction::paste, u"カーソル位置に貼り付け"},
    {LauncherPhraseAction::copyAndPaste, u"コピーして貼り付け"},
};

// The icon as the field shows it, in its own colours although the field is disabled.
QIcon unfaded(const QIcon& icon, const QWidget& field)
{
    QIcon shown;
    if (icon.isNull())
        return shown;
    const int side = field.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &field);
    const QPixmap picture = icon.pixmap(QSize(side, side), field.devicePixelRatioF());
    shown.addPixmap(picture, QIcon::Normal);
    shown.addPixmap(picture, QIcon::Disabled);
    return shown;
}

// Shows the warning while there is one.
void showWarning(MumoText& line, const std::optional<QString>& message)
{
    line.setText(message.value_or(QString()));
    line.setVisible(message.has_value());
}

} // namespace

LauncherCardParamFields::LauncherCardParamFields(
    LauncherEditorPage& page, const LauncherCard& card, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_card(card)
{
    setObjectName(QStringLiteral("launcherParamFields"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    switch (card.kind.fixed()) {
    case LauncherCardKind::custom:
        buildSlotMenu();
        break;
    case LauncherCardKind::url:
        buildURLField();
        break;
    case LauncherCardKind::phrase:
        buildPhraseRows();
        break;
    case LauncherCardKind::app:
        buildAppRow();
        break;
    default:
        break;
    }
    setVisible(m_rows > 0);
    refresh(card);
}

QString LauncherCardParamFields::urlPlaceholder()
{
    return QStringLiteral("https://example.com");
}

void LauncherCardParamFields::addRow(
    const QString& title, QWidget* content, LauncherEditorForm::TitlePlace place)
{
    layout()->addWidget(LauncherEditorForm::formRow(title, content, this, place));
    ++m_rows;
}

QWidget* LauncherCardParamFields::fieldColumn(QWidget* field, MumoText*& warning)
{
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    field->setParent(holder);
    column->addWidget(field);
    warning = MumoText::make(QString(), 12, holder, &Color::mumoWarningText);
    warning->setObjectName(QStringLiteral("validationText"));
    warning->setWrapping(true);
    column->addWidget(warning);
    return holder;
}

void LauncherCardParamFields::buildSlotMenu()
{
    m_slotMenu = new QComboBox(this);
    m_slotMenu->setObjectName(QStringLiteral("slotMenu"));
    m_slotMenu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int slot = 1; slot <= 5; ++slot)
        m_slotMenu->addItem(m_page.customSlotTitle(slot), slot);
    connect(m_slotMenu, &QComboBox::activated, this,
        [this](int index) { m_page.setSlot(m_slotMenu->itemData(index).toInt()); });
    addRow(QStringLiteral("枠"), m_slotMenu);
}

void LauncherCardParamFields::buildURLField()
{
    m_urlField = new QLineEdit;
    m_urlField->setObjectName(QStringLiteral("urlField"));
    m_urlField->setPlaceholderText(urlPlaceholder());
    connect(m_urlField, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_page.editURL(text); });
    connect(m_urlField, &QLineEdit::returnPressed, this, [this] { m_page.flushTextEdits(); });
    addRow(QStringLiteral("URL"), fieldColumn(m_urlField, m_urlWarning));
}

void LauncherCardParamFields::buildPhraseRows()
{
    auto* frame = new OutlinedSurface;
    frame->setFixedHeight(120);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(1, 1, 1, 1);
    auto* editor = new MumoTextEditor(frame);
    editor->setObjectName(QStringLiteral("phraseEditor"));
    editor->setFont(MumoFont::scaled(*this, 13));
    editor->setTabChangesFocus(true);
    inside->addWidget(editor);
    m_phraseEditor = editor;
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_phraseEditor->toPlainText();
        if (text != m_page.phraseDraft())
            m_page.editPhraseText(text);
    });
    addRow(QStringLiteral("本文"), fieldColumn(frame, m_phraseWarning));

    QList<SegmentedPicker::Segment> choices;
    for (const ActionSegment& segment : actionSegmentsInOrder)
        choices.append({QString::fromUtf16(segment.title), toString(segment.action)});
    // Joined segments, the chosen one filled with the accent.
    auto* segments = new SegmentedPicker(choices, this);
    segments->setObjectName(QStringLiteral("phraseActionControl"));
    // At most this wide; narrower beside the largest grid, down to what its titles need.
    segments->setMaximumWidth(actionControlWidth);
    for (int i = 0; i < choices.size(); ++i)
        segments->segmentButton(i)->setObjectName(
            QStringLiteral("phraseAction-") + choices[i].value);
    m_actions = segments;
    connect(segments, &SegmentedPicker::chosen, this, [this](const QString& value) {
        m_page.setPhraseAction(normalized<LauncherPhraseAction>(value));
    });
    addRow(QStringLiteral("動作"), segments, LauncherEditorForm::TitlePlace::above);
}

void LauncherCardParamFields::buildAppRow()
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_appPath = new QLineEdit(line);
    m_appPath->setObjectName(QStringLiteral("appPathField"));
    m_appPath->setEnabled(false);
    m_appIcon = m_appPath->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_appIcon->setVisible(false);
    row->addWidget(m_appPath, 1);
    auto* choose = new QPushButton(QStringLiteral("選ぶ…"), line);
    choose->setObjectName(QStringLiteral("chooseAppButton"));
    m_chooseApp = choose;
    row->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, [this] { m_page.chooseApplication(m_card.id); });
    addRow(QStringLiteral("アプリ"), fieldColumn(line, m_appWarning));
}

QList<QAbstractButton*> LauncherCardParamFields::actionSegments() const
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; m_actions && m_actions->segmentButton(i); ++i)
        buttons.append(m_actions->segmentButton(i));
    return buttons;
}

void LauncherCardParamFields::refresh(const LauncherCard& card)
{
    m_card = card;
    const LauncherCardParams params = card.params.value_or(LauncherCardParams{});
    if (m_slotMenu) {
        const QSignalBlocker blocker(m_slotMenu);
        for (int slot = 1; slot <= 5; ++slot)
            m_slotMenu->setItemText(slot - 1, m_page.customSlotTitle(slot));
        m_slotMenu->setCurrentIndex(int(std::clamp<qint64>(params.slot.value_or(1), 1, 5)) - 1);
    }
    if (m_urlField) {
        if (m_urlField->text() != m_page.urlDraft())
            m_urlField->setText(m_page.urlDraft());
        showWarning(*m_urlWarning, LauncherValidation::url(m_page.urlDraft()));
    }
    if (m_phraseEditor) {
        if (m_phraseEditor->toPlainText() != m_page.phraseDraft()) {
            const QSignalBlocker blocker(m_phraseEditor);
            m_phraseEditor->setPlainText(m_page.phraseDraft());
        }
        showWarning(*m_phraseWarning, LauncherValidation::phraseText(m_page.phraseDraft()));
        m_actions->setSelectedValue(toString(params.action.value_or(LauncherPhraseAction::copy)));
    }
    if (m_appPath) {
        const QString path = params.path.value_or(QString());
        // Looked at afresh every time: an application may have gone since.
        const bool exists = !path.isEmpty() && QFileInfo::exists(path);
        showApplication(path, exists);
        showWarning(*m_appWarning, LauncherValidation::appPath(path, exists));
    }
}

void LauncherCardParamFields::showApplication(const QString& path, bool exists)
{
    if (m_shownApplication == std::pair(path, exists))
        return;
    m_shownApplication = std::pair(path, exists);
    // The stored path stays what the card starts; the field names it.
    const InstalledApplications::Application application = InstalledApplications::describe(path);
    m_appPath->setText(application.name);
    m_appPath->setCursorPosition(0);
    m_appPath->setToolTip(QDir::toNativeSeparators(path));
    m_appIcon->setIcon(unfaded(application.icon, *m_appPath));
    m_appIcon->setVisible(!application.icon.isNull());
}

} // namespace vocapel
