#pragma once

#include "Settings/ThemeDefinition.h"

#include <QAbstractButton>
#include <QPointer>

namespace vocapel {

class AppState;
class RadioMark;

// One theme on the theme page, 216 points wide: the radio mark and the theme's name, a
// 200 × 102 preview of its background, and (except for "none") its two stickers in a
// 72-point row. The border is the accent at 2 points when selected, the accent at 1 point
// while hovered, else the plain border. A click reports the choice (clicked); checked tells
// whether the theme is the one in force.
class ThemePanelCard : public QAbstractButton {
    Q_OBJECT

public:
    ThemePanelCard(
        AppState& state, const ThemeDefinition& theme, bool isSelected, QWidget* parent = nullptr);

    static constexpr int cardWidth = 216;
    static constexpr QSize previewSize{200, 102};
    static constexpr int stickerSize = 72;

    const ThemeDefinition& theme() const { return m_theme; }
    bool isHovered() const { return m_hovered; }
    // The border drawn now: its width in points and whether it is in the accent colour.
    double borderWidth() const;
    bool borderIsAccent() const;
    // Where the preview and (without "none") the sticker row lie.
    QRect previewRect() const;
    QRect stickerRowRect() const;
    bool showsStickerRow() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void checkStateSet() override;

private:
    int headerHeight() const;
    QFont nameFont() const;

    QPointer<AppState> m_state;
    ThemeDefinition m_theme;
    RadioMark* m_radio;
    bool m_hovered = false;
};

} // namespace vocapel
