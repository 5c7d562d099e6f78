#include "Views/MainWindow/MainWindow.h"

#include "Audio/InputDevices.h"
#include "Dictation/DictationSession.h"
#include "Settings/ThemeCatalog.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "Views/Dictionary/DictionaryPage.h"
#include "Views/FileTranscription/FileDropSupport.h"
#include "Views/FileTranscription/FileTranscriptionPage.h"
#include "Views/History/HistoryPage.h"
#include "Views/Home/HomePage.h"
#include "Views/Kit/Controls/WheelPassThrough.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Launcher/LauncherEditorPage.h"
#include "Views/MainWindow/AppSidebar.h"
#include "Views/MainWindow/ThemeBackgroundView.h"
#include "Views/ReleaseNotes/ReleaseNotesPage.h"
#include "Views/Settings/SettingsPage.h"
#include "Views/Theme/ThemePage.h"
#include "Views/Updates/UpdatePage.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace vocapel {

MainWindow::MainWindow(AppState& state, QWidget* parent, std::shared_ptr<HTTPSession> session)
    : QWidget(parent)
    , m_state(&state)
    , m_session(std::move(session))
{
    // No minimum of its own: the window keeps it, bounded by what the screen holds, and the
    // page scrolls in what is left.
    setAcceptDrops(true);
    MumoEnvironment::setForeground(*this, Color::mumoText);
    // Behind the sidebar and the page, outside the layout: it covers the whole window.
    m_background = new ThemeBackgroundView(state, state.config().theme, this);
    m_background->lower();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new AppSidebar(state, this);
    row->addWidget(m_sidebar);
    m_pageScroller = new QScrollArea(this);
    m_pageScroller->setObjectName(QStringLiteral("pageScroller"));
    m_pageScroller->setFrameShape(QFrame::NoFrame);
    m_pageScroller->setWidgetResizable(true);
    // The window's background shows through behind the page.
    m_pageScroller->viewport()->setAutoFillBackground(false);
    // Every page: scrolling it never steps a menu, spin box or slider under the pointer.
    WheelPassThrough::install(*m_pageScroller);
    row->addWidget(m_pageScroller, 1);

    m_overlay = new GlobalDropOverlay(this);
    m_overlay->hide();

    followTheme();
    showSelectedPage();
    connect(&state.shell(), &Shell::selectedPageChanged, this, [this] {
        showSelectedPage();
        showOverlayIfDue();
    });
    connect(&state, &AppState::configChanged, this, &MainWindow::followTheme);
    connect(
        &state.dictation(), &DictationSession::phaseChanged, this, &MainWindow::showOverlayIfDue);
    connect(&state.fileTranscription(), &FileTranscription::isFileTranscriptionProcessingChanged,
        this, &MainWindow::showOverlayIfDue);
}

void MainWindow::openSettings()
{
    if (!m_state)
        return;
    m_state->shell().selectPage(MainPage::settings);
}

bool MainWindow::dropConditionsHold() const
{
    return m_state && m_state->shell().selectedPage() != MainPage::fileTranscription
        && !m_state->fileTranscription().isFileTranscriptionProcessing()
        && !m_state->dictation().phase().is<AppPhase::Processing>();
}

bool MainWindow::shouldShowGlobalDropOverlay() const
{
    return m_isGlobalDropTargeted && dropConditionsHold();
}

QWidget* MainWindow::makePage(MainPage selected)
{
    switch (selected) {
    case MainPage::home:
        return new HomePage(
            *m_state, [this] { openSettings(); }, m_session, this);
    case MainPage::fileTranscription:
        return new FileTranscriptionPage(*m_state, this);
    case MainPage::dictionary:
        return new DictionaryPage(*m_state, this);
    case MainPage::history:
        return new HistoryPage(*m_state, this);
    case MainPage::releaseNotes:
        return new ReleaseNotesPage(this);
    case MainPage::update:
        return new UpdatePage(*m_state, this);
    case MainPage::theme:
        return new ThemePage(*m_state, this);
    case MainPage::settings:
        return new SettingsPage(*m_state, this, m_session);
    case MainPage::launcher:
        return new LauncherEditorPage(*m_state, this);
    default:
        break;
    }
    // The other pages arrive with their own features; until then a page is an empty area.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("placeholderPage"));
    return page;
}

void MainWindow::showSelectedPage()
{
    if (!m_state)
        return;
    // Every selection builds its page afresh, so its transient state starts anew.
    QWidget* page = makePage(m_state->shell().selectedPage());
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The scroller hands back the old page, which is then ours to delete.
    if (QWidget* old = m_pageScroller->takeWidget()) {
        // Kept a child (hidden) until it goes, so it never outlives the window.
        old->setParent(this);
        old->hide();
        old->deleteLater();
    }
    m_pageScroller->setWidget(page);
    // The scroller gives its page an opaque background; the window's shows instead.
    page->setAutoFillBackground(false);
    m_pageScroller->verticalScrollBar()->setValue(0);
    m_pageScroller->horizontalScrollBar()->setValue(0);
    m_page = page;
    m_shownPage = m_state->shell().selectedPage();
    m_overlay->raise();
}

void MainWindow::followTheme()
{
    if (!m_state)
        return;
    const bool active = m_state->config().theme != ThemeCatalog::noneID();
    MumoEnvironment::setThemeActive(*this, active);
    m_background->setThemeID(m_state->config().theme);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_overlay->setGeometry(rect());
}

void MainWindow::setGlobalDropTargeted(bool targeted)
{
    // A drag while dropping is not allowed never raises the flag.
    m_isGlobalDropTargeted = targeted && dropConditionsHold();
    showOverlayIfDue();
}

void MainWindow::showOverlayIfDue()
{
    const bool show = shouldShowGlobalDropOverlay();
    if (show == !m_overlay->isHidden())
        return;
    m_overlay->setGeometry(rect());
    m_overlay->setVisible(show);
    if (show)
        m_overlay->raise();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls() || !dropConditionsHold()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setGlobalDropTargeted(true);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!dropConditionsHold()) {
        event->ignore();
        setGlobalDropTargeted(false);
        return;
    }
    event->acceptProposedAction();
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    setGlobalDropTargeted(false);
}

void MainWindow::dropEvent(QDropEvent* event)
{
    setGlobalDropTargeted(false);
    if (!dropConditionsHold()) {
        event->ignore();
        return;
    }
    const std::optional<QUrl> url = FileDropSupport::firstFileUrl(event->mimeData());
    if (!url) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_state->fileTranscription().transcribeFile(*url);
}

GlobalDropOverlay::GlobalDropOverlay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
}

QString GlobalDropOverlay::text()
{
    return QStringLiteral("ここにドロップで文字起こし");
}

void GlobalDropOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = Color::mumoAccent.color(*this);
    wash.setAlphaF(0.12);
    painter.fillRect(rect(), wash);

    const QRectF frame(
        QPointF((width() - frameSize.width()) / 2.0, (height() - frameSize.height()) / 2.0),
        QSizeF(frameSize));
    QPen pen(Color::mumoAccent.color(*this), 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Dashes of 8 and gaps of 6 points; Qt counts them in pen widths.
    pen.setDashPattern({8.0 / 2, 6.0 / 2});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on the frame's edge.
    painter.drawRoundedRect(frame, 12, 12);

    painter.setPen(Color::mumoAccentText.color(*this));
    painter.setFont(MumoFont::scaled(*this, 15, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace vocapel
