#pragma once

#include <QWidget>

namespace vocapel {

// A 16 × 16 radio indicator: a 1.5-point ring, in accent with an 8-point accent dot when
// selected, else a grey ring alone. It only draws; its owner handles clicks.
class RadioMark : public QWidget {
    Q_OBJECT

public:
    explicit RadioMark(bool isSelected = false, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
};

} // namespace vocapel
