#include "Views/Screenshot/ScreenshotEditorKeyboardMonitor.h"

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

namespace vocapel {

namespace {

constexpr double zoomStep = 0.25;
constexpr double minimumZoom = 0.25;
constexpr double maximumZoom = 4;

std::function<void(ScreenshotEditorModel&)> zoomBy(double delta)
{
    return [delta](ScreenshotEditorModel& model) {
        model.setZoom(std::clamp(model.zoom() + delta, minimumZoom, maximumZoom));
    };
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L
        || key == Qt::Key_Super_R || key == 0 || key == Qt::Key_unknown;
}

} // namespace

ScreenshotEditorKeyboardMonitor::ScreenshotEditorKeyboardMonitor(
    ScreenshotEditorModel* model, QWidget* editorView)
    : QWidget(editorView)
    , m_model(model)
{
    setObjectName(QStringLiteral("screenshotEditorKeyboardMonitor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    qApp->installEventFilter(this);
}

ScreenshotEditorKeyboardMonitor::~ScreenshotEditorKeyboardMonitor()
{
    qApp->removeEventFilter(this);
}

void ScreenshotEditorKeyboardMonitor::setModel(ScreenshotEditorModel* model)
{
    m_model = model;
}

bool ScreenshotEditorKeyboardMonitor::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    // A shortcut of the window fires before its key press reaches this filter, which then
    // sees only the override: claiming it for the keys taken here delivers the press.
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((!press && !override) || !m_model || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != window())
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Action act = action(*key, *m_model);
    if (!act)
        return QWidget::eventFilter(watched, event);
    key->accept();
    if (press)
        act(*m_model);
    return true;
}

ScreenshotEditorKeyboardMonitor::Action ScreenshotEditorKeyboardMonitor::action(
    const QKeyEvent& key, const ScreenshotEditorModel& model)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool typing = model.textOrigin().has_value();
    const int code = key.key();
    const double step = shift ? 10 : 1;

    // Ctrl here is the Command key of the editor's shortcuts (⌘ on macOS).
    if (modifiers & Qt::ControlModifier) {
        if (isModifierKey(code))
            return {};
        switch (code) {
        case Qt::Key_Z:
            if (shift)
                return [](ScreenshotEditorModel& m) { m.redo(); };
            return [](ScreenshotEditorModel& m) { m.undo(); };
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return typing ? Action() : zoomBy(zoomStep);
        case Qt::Key_Minus:
            return typing ? Action() : zoomBy(-zoomStep);
        case Qt::Key_0:
            return typing ? Action() : [](ScreenshotEditorModel& m) { m.setZoom(1); };
        case Qt::Key_9:
            return typing ? Action() : [](ScreenshotEditorModel& m) { m.fitToWindow(); };
        default:
            return {};
        }
    }
    if (modifiers & (Qt::MetaModifier | Qt::AltModifier))
        return {};
    // Every plain key belongs to the text field while a text is typed.
    if (typing)
        return {};

    const bool selected = model.selectedIndex().has_value();
    const auto moveBy = [selected](double dx, double dy) -> Action {
        if (!selected)
            return {};
        return [dx, dy](ScreenshotEditorModel& m) { m.moveSelection(dx, dy); };
    };
    switch (code) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!selected)
            return {};
        return [](ScreenshotEditorModel& m) { m.removeSelection(); };
    case Qt::Key_Escape:
        return [](ScreenshotEditorModel& m) { m.clearSelection(); };
    case Qt::Key_Left:
        return moveBy(-step, 0);
    case Qt::Key_Right:
        return moveBy(step, 0);
    case Qt::Key_Down:
        return moveBy(0, step);
    case Qt::Key_Up:
        return moveBy(0, -step);
    case Qt::Key_V:
        return [](ScreenshotEditorModel& m) { m.selectTool(ScreenshotEditorTool::select); };
    default:
        return {};
    }
}

} // namespace vocapel
