#include "Views/Theme/ThemePanelCard.h"

#include "Settings/ThemeCatalog.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/RadioMark.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/MainWindow/ThemeBackgroundView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace vocapel {

namespace {

constexpr int padding = 8;
constexpr int spacing = 6;
constexpr int radioSize = 16;
constexpr int nameGap = 8;
constexpr double cornerRadius = 8;

QPainterPath rounded(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, cornerRadius, cornerRadius);
    return path;
}

} // namespace

ThemePanelCard::ThemePanelCard(
    AppState& state, const ThemeDefinition& theme, bool isSelected, QWidget* parent)
    : QAbstractButton(parent)
    , m_state(&state)
    , m_theme(theme)
    , m_radio(new RadioMark(isSelected, this))
{
    setCheckable(true);
    // A click only reports the choice; the page shows what the state then holds.
    setAutoExclusive(false);
    setChecked(isSelected);
    setFont(MumoFont::scaled(*this, 13, QFont::DemiBold));
    setText(theme.name);
    setAccessibleName(theme.name);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The card is one element: its mark only draws.
    m_radio->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_radio->setAccessibleName(QString());
    m_radio->move(padding, padding + (headerHeight() - radioSize) / 2);
    connect(&state.shell(), &Shell::themeApplied, this, qOverload<>(&QWidget::update));
}

void ThemePanelCard::checkStateSet()
{
    QAbstractButton::checkStateSet();
    m_radio->setSelected(isChecked());
    update();
}

int ThemePanelCard::headerHeight() const
{
    return std::max(radioSize, static_cast<int>(std::ceil(QFontMetricsF(font()).height())));
}

QRect ThemePanelCard::previewRect() const
{
    return {QPoint(padding, padding + headerHeight() + spacing), previewSize};
}

bool ThemePanelCard::showsStickerRow() const
{
    return m_theme.id != ThemeCatalog::noneID();
}

QRect ThemePanelCard::stickerRowRect() const
{
    if (!showsStickerRow())
        return {};
    return {padding, previewRect().bottom() + 1 + spacing, cardWidth - 2 * padding, stickerSize};
}

QSize ThemePanelCard::sizeHint() const
{
    const QRect last = showsStickerRow() ? stickerRowRect() : previewRect();
    return {cardWidth, last.bottom() + 1 + padding};
}

double ThemePanelCard::borderWidth() const
{
    return isChecked() ? 2 : 1;
}

bool ThemePanelCard::borderIsAccent() const
{
    return isChecked() || m_hovered;
}

void ThemePanelCard::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void ThemePanelCard::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void ThemePanelCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath card = rounded(QRectF(rect()));
    painter.fillPath(card, MumoPainting::surfaceColor(*this));

    // The name: shrunk down to three quarters before it is cut.
    const int nameLeft = padding + radioSize + nameGap;
    const QRect nameArea(nameLeft, padding, cardWidth - nameLeft - padding, headerHeight());
    QFont shown = font();
    const double natural = QFontMetricsF(shown).horizontalAdvance(m_theme.name);
    if (natural > nameArea.width()) {
        const double factor = std::max(0.75, nameArea.width() / natural);
        shown.setPixelSize(std::max(1, static_cast<int>(MumoFont::pixelSize(font()) * factor)));
    }
    painter.setFont(shown);
    painter.setPen(Color::mumoText.color(*this));
    painter.drawText(nameArea, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(shown).elidedText(m_theme.name, Qt::ElideRight, nameArea.width()));

    if (m_state) {
        const QRectF preview(previewRect());
        painter.save();
        painter.setClipPath(rounded(preview));
        ThemeBackgroundView::paint(painter, preview, m_state->shell(), m_theme.id,
            isDarkAppearance(*this), Color::mumoBackground.color(*this));
        painter.restore();
        painter.setPen(QPen(Color::mumoBorder.color(*this), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rounded(preview.adjusted(0.5, 0.5, -0.5, -0.5)));

        if (showsStickerRow()) {
            QList<QImage> stickers;
            for (const ThemeAssets::Kind kind :
                {ThemeAssets::Kind::stickerLeft, ThemeAssets::Kind::stickerRight}) {
                const QImage picture = m_state->shell().themeImage(m_theme.id, kind);
                if (!picture.isNull())
                    stickers.append(picture);
            }
            const QRect row = stickerRowRect();
            const int total = static_cast<int>(stickers.size()) * stickerSize
                + std::max(0, static_cast<int>(stickers.size()) - 1) * 16;
            int x = row.left() + (row.width() - total) / 2;
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            for (const QImage& picture : std::as_const(stickers)) {
                const QSize fitted
                    = picture.size().scaled(QSize(stickerSize, stickerSize), Qt::KeepAspectRatio);
                painter.drawImage(QRect(QPoint(x + (stickerSize - fitted.width()) / 2,
                                            row.top() + (stickerSize - fitted.height()) / 2),
                                      fitted),
                    picture);
                x += stickerSize + 16;
            }
        }
    }

    // Half of a stroke lies outside the card: the stroke is inset by half its width.
    const double line = borderWidth();
    painter.setPen(
        QPen((borderIsAccent() ? Color::mumoAccent : Color::mumoBorder).color(*this), line));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2)));
}

} // namespace vocapel
