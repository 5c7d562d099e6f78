#include "AppDelegate.h"

#include "Dictation/DictationSession.h"
#include "Settings/BarPositionMode.h"
#include "Settings/ThemeCatalog.h"
#include "Shell/Panels/FloatingBarPlacement.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Views/FloatingBar/LiveTranscriptView.h"
#include "Views/Kit/Panels/PanelShape.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

// The floating bar, the panels that go with it and how they follow the recording phase.

namespace vocapel {

namespace {

// Puts `content` over the whole of `panel`.
void fill(QWidget& panel, QWidget* content)
{
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

BarPositionMode barPositionMode(const AppState& state)
{
    return normalized<BarPositionMode>(state.config().barPosition);
}

} // namespace

// ---- Floating bar and its children ----

void AppDelegate::createFloatingPanel(AppState& state)
{
    m_state = &state;
    auto bar = std::make_unique<ClampedPanel>();
    WindowFrame::makeNonActivatingPanel(*bar);
    bar->setObjectName(QStringLiteral("floatingBarPanel"));
    auto* content = new FloatingBarContentView(state);
    bar->resize(FloatingBarPlacement::barSize.width(), content->wantedHeight());
    fill(*bar, content);
    m_floatingBarContent = content;
    // The capsule: its ends are half circles.
    PanelShape::install(
        *bar, [](const QSize& size) { return size.height() / 2.0; }, compositorRunning);

    state.shell().keepSavedFloatingBarOriginOnScreen();
    std::optional<QPointF> saved;
    const BarPositionMode mode = barPositionMode(state);
    if (mode == BarPositionMode::remember && state.config().barOrigin)
        saved = QPointF(state.config().barOrigin->x, state.config().barOrigin->y);
    m_floatingPanel = std::move(bar);
    if (const std::optional<QPointF> origin = FloatingBarPlacement::originToShow(
            mode, saved, ScreenGeometry::visibleFrames(), ScreenGeometry::mainVisibleFrame()))
        placeFloatingBar(*origin);
    m_floatingPanel->hide();
    // Child panels travel with the bar when the user drags it, and stay beside it and above
    // it when it grows for a long text.
    connect(m_floatingPanel.get(), &ClampedPanel::moved, this, &AppDelegate::placeChildPanels);
    connect(m_floatingPanel.get(), &ClampedPanel::resized, this, &AppDelegate::placeChildPanels);
    connect(content, &FloatingBarContentView::wantedHeightChanged, this,
        &AppDelegate::fitFloatingBarHeight);

    createLiveTranscriptPanel(state, *m_floatingPanel);
    createStickerPanels(state, *m_floatingPanel);
}

void AppDelegate::createLiveTranscriptPanel(AppState& state, ClampedPanel&)
{
    auto panel = std::make_unique<ClampedPanel>();
    WindowFrame::makeNonActivatingPanel(*panel);
    panel->setObjectName(QStringLiteral("liveTranscriptPanel"));
    panel->resize(liveTranscriptPanelSize.toSize());
    // The transcript's text takes the zoom of the start; the panel is built once.
    MumoEnvironment::setFontScale(*panel, state.shell().uiScale());
    fill(*panel, new LiveTranscriptView(state, panel.get()));
    PanelShape::install(
        *panel, [](const QSize&) { return LiveTranscriptView::cornerRadius; }, compositorRunning);
    panel->hide();
    m_liveTranscriptPanel = std::move(panel);
}

void AppDelegate::createStickerPanels(AppState& state, ClampedPanel& parent)
{
    const auto makePanel = [this, &state](ThemeStickerView::Side side) {
        auto panel = std::make_unique<QWidget>();
        WindowFrame::makeNonActivatingPanel(*panel);
        panel->setWindowFlag(Qt::WindowTransparentForInput);
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel->setObjectName(side == ThemeStickerView::Side::left
                ? QStringLiteral("stickerLeftPanel")
                : QStringLiteral("stickerRightPanel"));
        panel->resize(stickerPanelSize.toSize());
        auto* view = new ThemeStickerView(state, side);
        fill(*panel, view);
        // Without a compositor the clear parts around the picture would show black.
        PanelShape::installOutline(
            *panel,
            [sticker = QPointer<ThemeStickerView>(view)](const QSize&) {
                return sticker ? sticker->opaqueRegion().translated(sticker->pos()) : QRegion();
            },
            compositorRunning);
        panel->hide();
        return panel;
    };
    m_stickerLeftPanel = makePanel(ThemeStickerView::Side::left);
    m_stickerRightPanel = makePanel(ThemeStickerView::Side::right);

    QPointer<AppState> weakState(&state);
    QPointer<ClampedPanel> bar(&parent);
    // Only the newest panels follow the theme.
    disconnect(m_themeConnection);
    m_themeConnection = connect(&state.shell(), &Shell::themeApplied, this, [this, weakState, bar] {
        if (weakState && bar)
            updateStickerPanels(*weakState, *bar, bar->isVisible());
    });
}

void AppDelegate::updateStickerPanels(AppState& state, ClampedPanel& parent, bool visible)
{
    const QRectF bar = WindowFrame::frame(parent);
    const double y = bar.center().y() - stickerPanelSize.height() / 2;
    const struct {
        QWidget* panel;
        ThemeAssets::Kind kind;
        QPointF origin;
    } stickers[] = {
        {m_stickerLeftPanel.get(), ThemeAssets::Kind::stickerLeft,
            QPointF(bar.left() - stickerPanelSize.width() - stickerGap, y)},
        {m_stickerRightPanel.get(), ThemeAssets::Kind::stickerRight,
            QPointF(bar.right() + stickerGap, y)},
    };
    for (const auto& sticker : stickers) {
        if (!sticker.panel)
            continue;
        const QString theme = state.config().theme;
        if (!visible || theme == ThemeCatalog::noneID()
            || state.shell().themeImage(theme, sticker.kind).isNull()) {
            sticker.panel->hide();
            continue;
        }
        WindowFrame::setOrigin(*sticker.panel, sticker.origin);
        sticker.panel->show();
        // The theme may have changed while the panel was shown: cut it to the new picture.
        PanelShape::refresh(*sticker.panel);
        sticker.panel->update();
    }
    // Stickers lie below the bar, the live panel above it.
    if (parent.isVisible())
        raiseBarWithChildren();
}

QPointF AppDelegate::floatingBarOrigin() const
{
    return WindowFrame::origin(*m_floatingPanel) + QPointF(0, m_floatingBarLowered);
}

void AppDelegate::placeFloatingBar(const QPointF& origin)
{
    m_floatingBarLowered = 0;
    standFloatingBar(origin);
}

void AppDelegate::fitFloatingBarHeight()
{
    if (!m_floatingPanel || !m_floatingBarContent
        || WindowFrame::frame(*m_floatingPanel).height() == m_floatingBarContent->wantedHeight())
        return;
    standFloatingBar(floatingBarOrigin());
}

void AppDelegate::standFloatingBar(const QPointF& origin)
{
    if (!m_floatingPanel || !m_floatingBarContent)
        return;
    const double wanted = m_floatingBarContent->wantedHeight();
    // The bar grows upwards from where it stands (y up: its origin keeps its place); where
    // its screen has no room above, it is lowered as far as needed, and it goes back up when
    // it shrinks again.
    const QRectF screen
        = ScreenGeometry::defaultVisibleFrame(QRectF(origin, FloatingBarPlacement::barSize));
    const double overTop = origin.y() + wanted - (screen.y() + screen.height());
    m_floatingBarLowered = std::clamp(overTop, 0.0, std::max(0.0, origin.y() - screen.y()));
    WindowFrame::setFrame(*m_floatingPanel,
        QRectF(origin.x(), origin.y() - m_floatingBarLowered, FloatingBarPlacement::barSize.width(),
            wanted));
}

void AppDelegate::placeChildPanels()
{
    if (!m_floatingPanel)
        return;
    const QRectF bar = WindowFrame::frame(*m_floatingPanel);
    if (m_liveTranscriptPanel && m_liveTranscriptPanel->isVisible())
        WindowFrame::setFrame(*m_liveTranscriptPanel,
            QRectF(QPointF(bar.left(), bar.bottom() + liveTranscriptPanelGap),
                liveTranscriptPanelSize));
    const double y = bar.center().y() - stickerPanelSize.height() / 2;
    if (m_stickerLeftPanel && m_stickerLeftPanel->isVisible())
        WindowFrame::setOrigin(
            *m_stickerLeftPanel, QPointF(bar.left() - stickerPanelSize.width() - stickerGap, y));
    if (m_stickerRightPanel && m_stickerRightPanel->isVisible())
        WindowFrame::setOrigin(*m_stickerRightPanel, QPointF(bar.right() + stickerGap, y));
}

void AppDelegate::raiseBarWithChildren()
{
    for (QWidget* sticker : {m_stickerLeftPanel.get(), m_stickerRightPanel.get()}) {
        if (sticker && sticker->isVisible())
            sticker->raise();
    }
    m_floatingPanel->raise();
    if (m_liveTranscriptPanel && m_liveTranscriptPanel->isVisible())
        m_liveTranscriptPanel->raise();
}

QRectF AppDelegate::floatingBarFrame() const
{
    return m_floatingPanel ? WindowFrame::frame(*m_floatingPanel) : QRectF();
}

std::function<QRectF()> AppDelegate::floatingBarFrameProvider()
{
    QPointer<AppDelegate> self(this);
    return [self] { return self ? self->floatingBarFrame() : QRectF(); };
}

// ---- Phase follower ----

void AppDelegate::observePhase(AppState& state)
{
    m_state = &state;
    disconnect(m_phaseConnection);
    m_phaseConnection = connect(
        &state.dictation(), &DictationSession::phaseChanged, this, &AppDelegate::followPhase);
    followPhase();
}

void AppDelegate::followPhase()
{
    if (!m_state || !m_floatingPanel)
        return;
    AppState& state = *m_state;
    ClampedPanel& bar = *m_floatingPanel;
    const AppPhase phase = state.dictation().phase();
    const QList<QRectF> screens = ScreenGeometry::visibleFrames();
    const std::optional<QRectF> mainScreen = ScreenGeometry::mainVisibleFrame();

    if (!phase.is<AppPhase::Idle>()) {
        if (!bar.isVisible()) {
            // A hidden bar comes back at the saved place (where it was when nothing was
            // saved), unless it must sit at the default place: whatever moved the hidden
            // panel is never shown, nor saved when the bar goes.
            std::optional<QPointF> place = floatingBarOrigin();
            if (const std::optional<StoredBarOrigin>& saved = state.config().barOrigin)
                place = QPointF(saved->x, saved->y);
            if (const std::optional<QPointF> origin = FloatingBarPlacement::originToShow(
                    barPositionMode(state), place, screens, mainScreen))
                placeFloatingBar(*origin);
        }
        if (!FloatingBarPlacement::isOnScreen(floatingBarOrigin(), screens))
            placeFloatingBar(FloatingBarPlacement::defaultOrigin(screens, mainScreen));
        if (m_liveTranscriptPanel) {
            if (state.dictation().isLiveSession()) {
                const QRectF frame = WindowFrame::frame(bar);
                WindowFrame::setFrame(*m_liveTranscriptPanel,
                    QRectF(QPointF(frame.left(), frame.bottom() + liveTranscriptPanelGap),
                        liveTranscriptPanelSize));
                m_liveTranscriptPanel->show();
            } else {
                m_liveTranscriptPanel->hide();
            }
        }
        bar.show();
        updateStickerPanels(state, bar, true);
        raiseBarWithChildren();
    } else {
        for (QWidget* child : {static_cast<QWidget*>(m_liveTranscriptPanel.get()),
                 m_stickerLeftPanel.get(), m_stickerRightPanel.get()}) {
            if (child)
                child->hide();
        }
        if (bar.isVisible()) {
            state.shell().saveFloatingBarOriginIfNeeded(floatingBarOrigin(), screens);
            bar.hide();
        }
    }
    emit barVisibilityChanged(phase);

    if (phase.is<AppPhase::Recording>())
        setStatusIconTint(recordingTint);
    else if (phase.is<AppPhase::Processing>())
        setStatusIconTint(processingTint);
    else
        setStatusIconTint(std::nullopt);
}

} // namespace vocapel
