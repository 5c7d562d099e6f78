#pragma once

#include <QAbstractButton>

namespace vocapel {

// A round 30-point button of the floating bar with a 15-point semibold glyph at its
// natural size: a grey ring with a grey glyph, or a coral disc with a white glyph. No
// bezel and no highlight of its own.
class FloatingBarButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look { ring, filled };

    FloatingBarButton(const QString& glyph, Look look, QWidget* parent = nullptr);

    Look look() const { return m_look; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

} // namespace vocapel
