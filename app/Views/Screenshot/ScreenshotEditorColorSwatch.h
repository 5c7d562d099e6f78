#pragma once

#include "Shell/Screenshot/Annotation/AnnotationColor.h"

#include <QAbstractButton>

namespace vocapel {

// One colour of the annotation editor's toolbar: a 20 × 20 circle of the colour. The
// current colour has a white inner ring (the border colour on white, so that it shows) and
// a 1.5-point ring in the text colour; the others a 1-point ring in the secondary text
// colour, so that every swatch, black on the dark toolbar too, keeps a visible edge.
class ScreenshotEditorColorSwatch final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ScreenshotEditorColorSwatch(AnnotationColor color, QWidget* parent = nullptr);

    AnnotationColor color() const { return m_color; }
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    // The inner ring's colour; transparent when not current.
    QColor innerRingColor() const;
    // The ring along the edge.
    QColor outerRingColor() const;

    static constexpr int side = 20;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnnotationColor m_color;
    bool m_current = false;
};

} // namespace vocapel
