#include "Views/Home/LoginItemSuggestionBanner.h"

#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Kit/Text/TextWrapping.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr int spaceAbove = 10;
constexpr int padding = 12;

} // namespace

LoginItemSuggestionBanner::LoginItemSuggestionBanner(
    std::function<void()> onEnable, std::function<void()> onDefer, QWidget* parent)
    : QWidget(parent)
    , m_enable(new MumoButton(enableTitle(), AccentButtonStyle{13, 6}, this))
    , m_defer(new QPushButton(deferTitle(), this))
{
    setObjectName(QStringLiteral("loginItemSuggestion"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    MumoEnvironment::setForeground(*this, Color::mumoText);
    m_enable->setObjectName(QStringLiteral("enableLoginItem"));
    m_defer->setObjectName(QStringLiteral("deferLoginItem"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, spaceAbove + padding, padding, padding);
    row->setSpacing(8);
    row->addWidget(MumoText::make(QStringLiteral("💡"), 13, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(7);
    column->addWidget(MumoText::make(title(), 13, this, nullptr, QFont::DemiBold));
    // The buttons at the right of the explanation, or below it where a large text zoom
    // would leave it too narrow a column there.
    auto* line = new FlowRow(nullptr, 8 + 4 + 8);
    line->setLineSpacing(8);
    auto* text = MumoText::make(explanation(), 12, this);
    text->setWrapping(true);
    text->setMinimumWidth(TextWrapping::narrowestColumn(text->font()));
    line->addFillingWidget(text);
    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    m_enable->setParent(buttons);
    m_defer->setParent(buttons);
    m_enable->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_defer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttonRow->addWidget(m_enable, 0, Qt::AlignVCenter);
    buttonRow->addWidget(m_defer, 0, Qt::AlignVCenter);
    line->addWidget(buttons);
    column->addLayout(line);
    row->addLayout(column, 1);

    connect(m_enable, &QAbstractButton::clicked, this, [onEnable = std::move(onEnable)] {
        if (onEnable)
            onEnable();
    });
    connect(m_defer, &QAbstractButton::clicked, this, [onDefer = std::move(onDefer)] {
        if (onDefer)
            onDefer();
    });
}

QString LoginItemSuggestionBanner::title()
{
    return QStringLiteral("ログイン時の自動起動がオフになっています");
}

QString LoginItemSuggestionBanner::explanation()
{
    return QStringLiteral("ボカペルは常駐して使うアプリです。オンにしておくと、ログインするたびに"
                          "起動し直す手間がなくなります");
}

QString LoginItemSuggestionBanner::enableTitle()
{
    return QStringLiteral("自動起動をオンにする");
}

QString LoginItemSuggestionBanner::deferTitle()
{
    return QStringLiteral("あとで");
}

QRect LoginItemSuggestionBanner::boxRect() const
{
    return rect().adjusted(0, spaceAbove, 0, 0);
}

void LoginItemSuggestionBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath outline = MumoPainting::roundedRect(box);
    painter.fillPath(outline, Color::mumoAccentSoft.color(*this));
    painter.setPen(QPen(Color::mumoAccent.color(*this), 1));
    painter.drawPath(outline);
}

} // namespace vocapel
