#include "Views/Screenshot/ScreenshotEditorToolbar.h"

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Screenshot/ScreenshotEditorColorSwatch.h"
#include "Views/Screenshot/ScreenshotEditorSymbolButton.h"
#include "Views/Screenshot/ScreenshotEditorTextLabel.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace vocapel {

namespace {

constexpr int sidePadding = 12;
constexpr int toolSpacing = 4;
constexpr int swatchSpacing = 6;
constexpr int widthSpacing = 4;
constexpr int historySpacing = 4;
constexpr int exportSpacing = 8;
constexpr int separatorHeight = 24;
constexpr int separatorMargin = 10;
constexpr int sliderWidth = 120;
constexpr int widthLabelWidth = 40;
constexpr double widthFontPoints = 12;
constexpr double exportHorizontalPadding = 13;
constexpr double exportVerticalPadding = 6;

// The divider between two groups.
class Separator final : public QWidget {
public:
    explicit Separator(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(1, separatorHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Color::mumoBorder.color(*this));
    }
};

QHBoxLayout* group(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

void addSeparator(QHBoxLayout& row, QWidget* parent)
{
    row.addSpacing(separatorMargin);
    row.addWidget(new Separator(parent), 0, Qt::AlignVCenter);
    row.addSpacing(separatorMargin);
}

// An export button that keeps its one-line width: the kit's button would rather wrap.
template <typename Style> MumoButton* exportButton(const QString& title, QWidget* parent)
{
    auto* button
        = new MumoButton(title, Style{exportHorizontalPadding, exportVerticalPadding}, parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(button->sizeHint());
    return button;
}

} // namespace

QString ScreenshotEditorToolbar::symbol(ScreenshotEditorTool tool)
{
    switch (tool) {
    case ScreenshotEditorTool::select:
        return QStringLiteral("cursorarrow");
    case ScreenshotEditorTool::pen:
        return QStringLiteral("pencil.tip");
    case ScreenshotEditorTool::arrow:
        return QStringLiteral("arrow.up.right");
    case ScreenshotEditorTool::line:
        return QStringLiteral("line.diagonal");
    case ScreenshotEditorTool::rectangle:
        return QStringLiteral("rectangle");
    case ScreenshotEditorTool::ellipse:
        return QStringLiteral("circle");
    case ScreenshotEditorTool::text:
        return QStringLiteral("textformat");
    case ScreenshotEditorTool::mosaic:
        return QStringLiteral("square.grid.3x3.fill");
    case ScreenshotEditorTool::fill:
        return QStringLiteral("rectangle.fill");
    }
    return {};
}

QString ScreenshotEditorToolbar::title(ScreenshotEditorTool tool)
{
    switch (tool) {
    case ScreenshotEditorTool::select:
        return QStringLiteral("選択");
    case ScreenshotEditorTool::pen:
        return QStringLiteral("ペン");
    case ScreenshotEditorTool::arrow:
        return QStringLiteral("矢印");
    case ScreenshotEditorTool::line:
        return QStringLiteral("線");
    case ScreenshotEditorTool::rectangle:
        return QStringLiteral("四角");
    case ScreenshotEditorTool::ellipse:
        return QStringLiteral("丸");
    case ScreenshotEditorTool::text:
        return QStringLiteral("テキスト");
    case ScreenshotEditorTool::mosaic:
        return QStringLiteral("モザイク");
    case ScreenshotEditorTool::fill:
        return QStringLiteral("塗りつぶし");
    }
    return {};
}

ScreenshotEditorToolbar::ScreenshotEditorToolbar(ScreenshotEditorModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(&model)
{
    setObjectName(QStringLiteral("screenshotEditorToolbar"));
    setFixedHeight(barHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    row->setSpacing(0);

    QHBoxLayout* tools = group(toolSpacing);
    for (const ScreenshotEditorTool tool : allCases<ScreenshotEditorTool>()) {
        auto* button = new ScreenshotEditorSymbolButton(symbol(tool), title(tool), this);
        connect(button, &QAbstractButton::clicked, this, [this, tool] {
            if (m_model)
                m_model->selectTool(tool);
        });
        tools->addWidget(button);
        m_tools.append(button);
    }
    row->addLayout(tools);
    addSeparator(*row, this);

    QHBoxLayout* colours = group(swatchSpacing);
    for (const AnnotationColor color : allCases<AnnotationColor>()) {
        auto* swatch = new ScreenshotEditorColorSwatch(color, this);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] {
            if (m_model)
                m_model->selectColor(color);
        });
        colours->addWidget(swatch);
        m_swatches.append(swatch);
    }
    row->addLayout(colours);
    addSeparator(*row, this);

    QHBoxLayout* width = group(widthSpacing);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(1, 20);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setFixedWidth(sliderWidth);
    m_slider->setAccessibleName(QStringLiteral("線幅"));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_model && std::round(m_model->lineWidth()) != value)
            m_model->setLineWidth(value);
    });
    connect(m_slider, &QSlider::sliderPressed, this, [this] {
        if (m_model)
            m_model->lineWidthEditingChanged(true);
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        if (m_model)
            m_model->lineWidthEditingChanged(false);
    });
    width->addWidget(m_slider);
    m_widthLabel = new ScreenshotEditorTextLabel(Color::mumoText, this);
    m_widthLabel->setFont(MumoFont::scaled(*this, widthFontPoints));
    m_widthLabel->setFixedWidth(widthLabelWidth);
    width->addWidget(m_widthLabel);
    row->addLayout(width);
    addSeparator(*row, this);

    QHBoxLayout* history = group(historySpacing);
    m_undo = new ScreenshotEditorSymbolButton(
        QStringLiteral("arrow.uturn.backward"), QStringLiteral("取り消す"), this);
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(m_undo, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->undo();
    });
    m_redo = new ScreenshotEditorSymbolButton(
        QStringLiteral("arrow.uturn.forward"), QStringLiteral("やり直す"), this);
    m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(m_redo, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->redo();
    });
    history->addWidget(m_undo);
    history->addWidget(m_redo);
    row->addLayout(history);

    row->addStretch(1);

    QHBoxLayout* exports = group(exportSpacing);
    m_copy = exportButton<SecondaryButtonStyle>(QStringLiteral("クリップボードにコピー"), this);
    m_save = exportButton<SecondaryButtonStyle>(QStringLiteral("デスクトップに保存"), this);
    m_copyAndSave = exportButton<AccentButtonStyle>(QStringLiteral("コピーして保存"), this);
    connect(m_copy, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->copy();
    });
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->saveToDesktop();
    });
    connect(m_copyAndSave, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->copyAndSave();
    });
    exports->addWidget(m_copy);
    exports->addWidget(m_save);
    exports->addWidget(m_copyAndSave);
    row->addLayout(exports);

    // A press anywhere on the toolbar, its controls included, ends the text being typed
    // before the control acts.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(&model, &ScreenshotEditorModel::changed, this, &ScreenshotEditorToolbar::refresh);
    refresh();
}

ScreenshotEditorSymbolButton& ScreenshotEditorToolbar::toolButton(ScreenshotEditorTool tool) const
{
    return *m_tools.at(allCases<ScreenshotEditorTool>().indexOf(tool));
}

ScreenshotEditorColorSwatch& ScreenshotEditorToolbar::swatch(AnnotationColor color) const
{
    return *m_swatches.at(allCases<AnnotationColor>().indexOf(color));
}

QString ScreenshotEditorToolbar::widthText() const
{
    return m_widthLabel->text();
}

void ScreenshotEditorToolbar::refresh()
{
    if (!m_model)
        return;
    const ScreenshotEditorModel& model = *m_model;
    for (ScreenshotEditorSymbolButton* button : std::as_const(m_tools))
        button->setCurrent(button == &toolButton(model.tool()));
    for (ScreenshotEditorColorSwatch* swatch : std::as_const(m_swatches))
        swatch->setCurrent(swatch->color() == model.color());
    // std::round takes halves away from zero.
    const int width = int(std::round(model.lineWidth()));
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(width);
    }
    m_widthLabel->setText(QString::number(width) + QStringLiteral(" px"));
    m_undo->setEnabled(!model.document().undoStack.isEmpty());
    m_redo->setEnabled(!model.document().redoStack.isEmpty());
}

void ScreenshotEditorToolbar::commitOpenText()
{
    if (m_model)
        m_model->commitOpenText();
}

void ScreenshotEditorToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color::mumoBackground.color(*this));
    painter.fillRect(QRect(0, barHeight - 1, width(), 1), Color::mumoBorder.color(*this));
    // The slider's groove takes the accent of the appearance the toolbar is drawn in.
    QPalette tinted = m_slider->palette();
    const QColor accent = Color::mumoAccent.color(*this);
    if (tinted.color(QPalette::Highlight) != accent) {
        tinted.setColor(QPalette::Highlight, accent);
        m_slider->setPalette(tinted);
    }
}

void ScreenshotEditorToolbar::mousePressEvent(QMouseEvent* event)
{
    commitOpenText();
    QWidget::mousePressEvent(event);
}

bool ScreenshotEditorToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        commitOpenText();
    return QWidget::eventFilter(watched, event);
}

} // namespace vocapel
