#include "Views/Screenshot/ScreenshotEditorView.h"

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Screenshot/ScreenshotEditorCanvas.h"
#include "Views/Screenshot/ScreenshotEditorKeyboardMonitor.h"
#include "Views/Screenshot/ScreenshotEditorTextLabel.h"
#include "Views/Screenshot/ScreenshotEditorToolbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr int statusPadding = 12;
constexpr double statusFontPoints = 12;

} // namespace

ScreenshotEditorView::ScreenshotEditorView(
    ScreenshotEditorModel& model, QPointer<AppState> zoomState, QWidget* parent)
    : QWidget(parent)
    , m_model(&model)
{
    setObjectName(QStringLiteral("screenshotEditorView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QPointer<ScreenshotEditorModel> watched(&model);
    column->addWidget(zoomed(zoomState, [this, watched](QWidget* parent) -> QWidget* {
        if (!watched)
            return new QWidget(parent);
        m_toolbar = new ScreenshotEditorToolbar(*watched, parent);
        return m_toolbar;
    }));
    m_canvas = new ScreenshotEditorCanvas(model, this);
    column->addWidget(m_canvas, 1);
    column->addWidget(zoomed(zoomState, [this](QWidget* parent) { return makeStatusBar(parent); }));

    m_keys = new ScreenshotEditorKeyboardMonitor(&model, this);
    connect(&model, &ScreenshotEditorModel::changed, this, [this] {
        if (m_model && m_status)
            m_status->setText(m_model->statusText());
    });
}

QWidget* ScreenshotEditorView::zoomed(
    const QPointer<AppState>& zoomState, const std::function<QWidget*(QWidget* parent)>& factory)
{
    if (zoomState)
        return new ZoomRoot(*zoomState, factory, this);
    return factory(this);
}

QWidget* ScreenshotEditorView::makeStatusBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setFixedHeight(statusBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(statusPadding, 0, statusPadding, 0);
    row->setSpacing(0);
    m_status = new ScreenshotEditorTextLabel(Color::mumoSub, bar);
    m_status->setFont(MumoFont::scaled(*bar, statusFontPoints));
    if (m_model)
        m_status->setText(m_model->statusText());
    row->addWidget(m_status, 1);
    return bar;
}

ScreenshotEditorToolbar& ScreenshotEditorView::toolbar() const
{
    return *m_toolbar;
}

QString ScreenshotEditorView::statusText() const
{
    return m_status ? m_status->text() : QString();
}

void ScreenshotEditorView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Color::mumoBackground.color(*this));
}

} // namespace vocapel
