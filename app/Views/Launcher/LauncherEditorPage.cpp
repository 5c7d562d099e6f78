#include "Views/Launcher/LauncherEditorPage.h"

#include "Dictation/DictationSession.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherEditor.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/WheelPassThrough.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherApplicationChooser.h"
#include "Views/Launcher/LauncherCardParamFields.h"
#include "Views/Launcher/LauncherEditorForm.h"
#include "Views/Launcher/LauncherEditorGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// The thin line between the grid and the form.
class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent)
        : QWidget(parent)
    {
        setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Color::mumoBorder.color(*this));
    }
};

} // namespace

LauncherEditorPage::LauncherEditorPage(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_launcher(state.launcher())
    , m_symbolCategory(LauncherEditorPresentation::allCategories())
    , m_chooser(&LauncherApplicationChooser::choose)
{
    setObjectName(QStringLiteral("launcherEditorPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(10);
    column->addSpacing(24 - column->spacing());
    MumoText* title = MumoText::make(QStringLiteral("ランチャー"), 20, this, nullptr, QFont::Bold);
    column->addWidget(title, 0, Qt::AlignLeft);

    column->addWidget(buildTopRow());

    m_saveError = MumoText::make(QString(), 12, this, &Color::mumoWarningText);
    m_saveError->setObjectName(QStringLiteral("launcherSaveError"));
    m_saveError->setWrapping(true);
    column->addWidget(m_saveError);
    m_unsavedAddresses = MumoText::make(QString(), 12, this, &Color::mumoWarningText);
    m_unsavedAddresses->setObjectName(QStringLiteral("launcherUnsavedAddresses"));
    m_unsavedAddresses->setWrapping(true);
    column->addWidget(m_unsavedAddresses);

    auto* editing = new QHBoxLayout;
    editing->setSpacing(16);
    auto* gridColumn = new QWidget(this);
    gridColumn->setMaximumWidth(gridColumnWidth);
    // A small grid leaves its room to the form, which needs it at the window's minimum width.
    gridColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* gridLayout = new QVBoxLayout(gridColumn);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new LauncherEditorGrid(*this, gridColumn);
    gridLayout->addWidget(m_grid, 0, Qt::AlignTop | Qt::AlignHCenter);
    gridLayout->addStretch(1);
    editing->addWidget(gridColumn);
    editing->addWidget(new Divider(this));
    m_formScroller = new QScrollArea(this);
    m_formScroller->setObjectName(QStringLiteral("launcherFormScroller"));
    m_formScroller->setFrameShape(QFrame::NoFrame);
    m_formScroller->setWidgetResizable(true);
    m_formScroller->viewport()->setAutoFillBackground(false);
    WheelPassThrough::install(*m_formScroller);
    editing->addWidget(m_formScroller, 1);
    column->addLayout(editing, 1);

    connect(
        &m_launcher, &Launcher::launcherLayoutChanged, this, &LauncherEditorPage::layoutChanged);
    connect(
        &m_launcher, &Launcher::launcherSaveErrorChanged, this, &LauncherEditorPage::refreshTopRow);
    connect(&m_launcher, &Launcher::refusedLauncherAddressesChanged, this,
        &LauncherEditorPage::refreshUnsavedAddresses);
    connect(&state, &AppState::configChanged, this, &LauncherEditorPage::refresh);
    connect(&state.dictation(), &DictationSession::phaseChanged, this,
        &LauncherEditorPage::refreshTopRow);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget*, QWidget* now) { focusMoved(now); });
    refresh();
}

LauncherEditorPage::~LauncherEditorPage()
{
    // The children go after this: their focus changes must not reach a page half gone.
    disconnect(m_focusConnection);
}

const LauncherLayout& LauncherEditorPage::layout() const
{
    return m_launcher.launcherLayout();
}

std::optional<LauncherCard> LauncherEditorPage::selectedCard() const
{
    if (!m_selectedCardID)
        return std::nullopt;
    for (const LauncherCard& card : layout().cards) {
        if (card.id == *m_selectedCardID)
            return card;
    }
    return std::nullopt;
}

QString LauncherEditorPage::launcherHotkeyText() const
{
    return LauncherEditorPresentation::hotkeyLine(m_state.config().launcherHotkey);
}

QString LauncherEditorPage::customSlotTitle(int slot) const
{
    return LauncherEditorPresentation::customSlotTitle(m_state.config().customPrompts, slot);
}

QStringList LauncherEditorPage::filteredSymbols() const
{
    return LauncherEditorPresentation::filteredSymbols(m_symbolSearch, m_symbolCategory);
}

void LauncherEditorPage::setDraggedCardID(const std::optional<QString>& id)
{
    if (m_draggedCardID == id)
        return;
    m_draggedCardID = id;
    m_grid->refresh();
}

void LauncherEditorPage::setSymbolSearch(const QString& text)
{
    if (m_symbolSearch == text)
        return;
    m_symbolSearch = text;
    refreshForm();
}

void LauncherEditorPage::setSymbolCategory(const QString& category)
{
    if (m_symbolCategory == category)
        return;
    m_symbolCategory = category;
    refreshForm();
}

std::optional<LauncherEditorFocusedField> LauncherEditorPage::fieldOf(const QWidget* widget) const
{
    if (!m_form || !widget)
        return std::nullopt;
    if (widget == m_form->labelField())
        return LauncherEditorFocusedField::label;
    if (LauncherCardParamFields* params = m_form->paramFields()) {
        if (widget == params->urlField())
            return LauncherEditorFocusedField::url;
        if (widget == params->phraseEditor())
            return LauncherEditorFocusedField::phraseText;
    }
    return std::nullopt;
}

void LauncherEditorPage::focusMoved(QWidget* now)
{
    setFocusedField(fieldOf(now));
}

void LauncherEditorPage::setFocusedField(std::optional<LauncherEditorFocusedField> field)
{
    if (m_focusedField == field)
        return;
    const bool left = m_focusedField.has_value();
    m_focusedField = field;
    // Text typed into a field is stored as soon as the field loses the focus.
    if (left)
        m_launcher.flushLauncherTextEdits();
}

void LauncherEditorPage::layoutChanged()
{
    if (m_selectedCardID) {
        bool visible = false;
        for (const LauncherCard& card : layout().visibleCards()) {
            if (card.id == *m_selectedCardID) {
                visible = true;
                break;
            }
        }
        if (!visible)
            clearSelection();
        else if (!m_focusedField)
            loadDrafts();
    }
    refresh();
}

void LauncherEditorPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_launcher.flushLauncherTextEdits();
}

void LauncherEditorPage::refresh()
{
    refreshTopRow();
    m_grid->refresh();
    refreshForm();
}

void LauncherEditorPage::refreshForm()
{
    const std::optional<LauncherCard> card = selectedCard();
    std::optional<std::pair<QString, QString>> key;
    if (card)
        key = std::pair(card->id, card->kind.rawValue());
    if (m_form && key == m_formKey) {
        if (card)
            m_form->refresh(*card);
        return;
    }
    // The old form may be running the control that led here: it goes once that is over.
    if (QWidget* old = m_formScroller->takeWidget()) {
        old->hide();
        old->setParent(this);
        old->deleteLater();
    }
    m_formKey = key;
    // Built inside the scroller, so its fonts take the page's text zoom.
    m_form = new LauncherEditorForm(*this, card, m_formScroller->viewport());
    m_formScroller->setWidget(m_form);
    m_form->setAutoFillBackground(false);
}

} // namespace vocapel
