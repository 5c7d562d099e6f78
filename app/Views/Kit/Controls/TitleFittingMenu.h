#pragma once

#include <QComboBox>

namespace vocapel {

// A drop-down as wide as its longest title, so that every title shows whole in it. Where its
// row leaves less room it is narrower, down to about a dozen characters or its widest word,
// and the chosen title goes on in further lines where it no longer fits, the menu as tall as
// they need.
class TitleFittingMenu : public QComboBox {
    Q_OBJECT

public:
    explicit TitleFittingMenu(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The room a title has at the menu's width `width`.
    QRect titleRect(int width, int height) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The menu's width for a title of `textWidth` pixels.
    int widthFor(int textWidth) const;
    // The height `title` takes beyond one line, wrapped at `width` pixels.
    int extraHeight(const QString& title, int width) const;
};

} // namespace vocapel
