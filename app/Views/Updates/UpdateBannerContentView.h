#pragma once

#include "Shell/Updates/UpdateBannerPolicy.h"

#include <QWidget>
#include <functional>

namespace vocapel {

class MumoText;

// The update banner's capsule: a green dot, the message and a close mark in the right end.
// The message shows whole: on one line where the banner's width allows, else wrapped over
// as many lines as it needs, the capsule growing taller. A click on the close mark
// dismisses; a click elsewhere asks for the guidance to the new version, only while the
// content is clickable.
class UpdateBannerContentView : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 36;
    // Above and below a wrapped message.
    static constexpr int wrappedPadding = 6;
    static constexpr int closeAreaWidth = 36;
    static constexpr int messageX = 24;
    static constexpr int dotX = 8;
    static constexpr int dotSize = 8;
    static constexpr double messagePoints = 12;
    static constexpr double closePoints = 14;

    UpdateBannerContentView(const UpdateBannerContent& content, std::function<void()> onOpen,
        std::function<void()> onDismiss, QWidget* parent = nullptr);

    const UpdateBannerContent& content() const { return m_content; }
    // Shows `content`: its text, the fonts at the current zoom and the cursor it calls for.
    void setContent(const UpdateBannerContent& content);
    // Builds the fonts again at the zoom the view is in now (the message's only; the close
    // mark keeps its size).
    void refreshFonts();
    // The banner's size for the message at its natural width.
    QSize naturalSize() const;
    // The banner's size when it may be at most `width` wide: the natural size where that
    // fits, else `width` and as high as the wrapped message needs.
    QSize sizeWithin(int width) const;

    MumoText* messageLabel() const { return m_message; }
    MumoText* closeLabel() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layOut();

    UpdateBannerContent m_content;
    std::function<void()> m_onOpen;
    std::function<void()> m_onDismiss;
    MumoText* m_message;
    MumoText* m_close;
};

} // namespace vocapel
