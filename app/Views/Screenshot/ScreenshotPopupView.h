#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace vocapel {

// The post-capture pop-up's content: a pencil that opens the editor and a cross that
// closes, two round buttons on the floating bar's dark body. The symbols follow the text
// zoom the view is built at; the 96 × 40 body and the 30-point circles do not.
class ScreenshotPopupView final : public QWidget {
    Q_OBJECT

public:
    enum class Symbol { pencil, xmark };

    ScreenshotPopupView(
        std::function<void()> onEdit, std::function<void()> onClose, QWidget* parent = nullptr);

    QAbstractButton& editButton() const { return *m_edit; }
    QAbstractButton& closeButton() const { return *m_close; }

    static constexpr QSize size{96, 40};
    static constexpr double cornerRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* m_edit;
    QAbstractButton* m_close;
};

} // namespace vocapel
