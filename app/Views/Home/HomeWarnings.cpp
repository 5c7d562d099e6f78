#include "Views/Home/HomeWarnings.h"

#include "Views/Home/HomeAPIKeyIssueLink.h"
#include "Views/Kit/Controls/MumoWarningActionButton.h"
#include "Views/Kit/Panels/MumoWarningBanner.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"

#include "Providers/Keys/APIKeyMessages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vocapel::HomeWarnings {

namespace {

// The box's own font and colour, wrapping.
MumoText* line(const QString& text, QWidget* parent)
{
    auto* label = new MumoText(text, parent);
    label->setWrapping(true);
    return label;
}

// `lead` (a text or a row of them), a flexible space of at least 8 points and the button.
QHBoxLayout* actionRow(int spacing, const QString& title, std::function<void()> action,
    QWidget* parent, QWidget* lead = nullptr)
{
    auto* row = new QHBoxLayout;
    if (spacing >= 0)
        row->setSpacing(spacing);
    if (lead)
        row->addWidget(lead, 1, Qt::AlignVCenter);
    else
        row->addStretch(1);
    row->addSpacing(8);
    auto* button = new MumoWarningActionButton(title, std::move(action), parent);
    button->setObjectName(QStringLiteral("warningAction"));
    row->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

MumoWarningBanner* banner(const QString& name, QWidget* parent)
{
    auto* box = new MumoWarningBanner(parent);
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

} // namespace

QString openSettingsTitle()
{
    return QStringLiteral("設定を開く");
}

MumoWarningBanner* missingKey(ModelProvider provider,
    const HomePagePresentation::MissingKeyLines& lines, std::function<void()> openSettings,
    QWidget* parent)
{
    MumoWarningBanner* box = banner(QStringLiteral("missingKeyWarning"), parent);
    box->contentLayout()->addWidget(line(lines.line1, box));
    // Text, link and text in one line; where the line is too narrow, the link and what
    // follows go on below rather than squeeze the text into a column of single characters.
    auto* link = new QWidget(box);
    auto* linkLine = new FlowRow(link, 0);
    linkLine->addWidget(line(lines.line2Prefix, link));
    linkLine->addWidget(new HomeAPIKeyIssueLink(provider, link));
    linkLine->addWidget(line(APIKeyMessages::homeWarningLine2Suffix(), link));
    box->contentLayout()->addLayout(
        actionRow(10, openSettingsTitle(), std::move(openSettings), box, link));
    return box;
}

MumoWarningBanner* accessibility(QWidget* parent)
{
    MumoWarningBanner* box = banner(QStringLiteral("accessibilityWarning"), parent);
    box->contentLayout()->addWidget(line(HomePagePresentation::accessibilityLine1(), box));
    box->contentLayout()->addWidget(line(HomePagePresentation::accessibilityLine2(), box));
    return box;
}

MumoWarningBanner* hotkeyFailure(
    const QList<QString>& keyDisplays, std::function<void()> openSettings, QWidget* parent)
{
    MumoWarningBanner* box = banner(QStringLiteral("hotkeyRegistrationWarning"), parent);
    box->contentLayout()->addWidget(
        line(HomePagePresentation::hotkeyFailureLine(keyDisplays), box));
    box->contentLayout()->addLayout(actionRow(10, openSettingsTitle(), std::move(openSettings), box,
        line(HomePagePresentation::hotkeyFailureAdvice(), box)));
    return box;
}

MumoWarningBanner* fnKey(
    const HomePagePresentation::FnGuidance& guidance, std::function<void()> action, QWidget* parent)
{
    MumoWarningBanner* box = banner(QStringLiteral("fnKeyWarning"), parent);
    box->contentLayout()->addWidget(line(guidance.line1, box));
    if (guidance.buttonTitle.isEmpty() || !action) {
        box->contentLayout()->addWidget(line(guidance.line2, box));
        return box;
    }
    box->contentLayout()->addLayout(
        actionRow(10, guidance.buttonTitle, std::move(action), box, line(guidance.line2, box)));
    return box;
}

} // namespace vocapel::HomeWarnings
