#pragma once

#include <QMessageBox>
#include <QPointer>

namespace vocapel {

// A message box as wide as its texts need, within the screen. The toolkit's box keeps to
// about 500 pixels and then breaks a Japanese line between any two characters, even inside
// a word; this one grows until no line of its texts breaks but where the text does.
//
// It may hold a field between its texts and its buttons, and is never narrower than the
// field and its margins.
class TextFittingMessageBox : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

    // Room kept between a widened box and the edges of the screen.
    static constexpr int screenMargin = 40;

    // Puts `field` (made a child of the box) between the texts and the buttons.
    void setField(QWidget* field);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The toolkit builds its layout anew on a style change and on several of its setters,
    // leaving out what it did not put there itself: the field goes back in each time.
    void placeField();
    // Whether the box grew.
    bool widenToTexts();
    bool widenToLayout();
    bool widenTo(int width);

    QPointer<QWidget> m_field;
};

} // namespace vocapel
