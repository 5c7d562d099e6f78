#pragma once

#include <QMessageBox>

namespace vocapel {

// A message box as wide as its texts need, within the screen. The toolkit's box keeps to
// about 500 pixels and then breaks a Japanese line between any two characters, even inside
// a word; this one grows until no line of its texts breaks but where the text does.
class TextFittingMessageBox : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

    // Room kept between a widened box and the edges of the screen.
    static constexpr int screenMargin = 40;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Whether the box grew.
    bool widenToTexts();
};

} // namespace vocapel
