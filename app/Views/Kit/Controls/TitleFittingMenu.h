#pragma once

#include <QComboBox>

namespace vocapel {

// A drop-down as wide as its longest title, so that every title shows whole in it; it is
// narrower only where its row leaves less room, down to about a dozen characters.
class TitleFittingMenu : public QComboBox {
    Q_OBJECT

public:
    explicit TitleFittingMenu(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // The menu's width for a title of `textWidth` pixels.
    int widthFor(int textWidth) const;
};

} // namespace vocapel
