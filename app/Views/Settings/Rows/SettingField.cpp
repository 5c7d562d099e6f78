#include "Views/Settings/Rows/SettingField.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace vocapel {

SettingField::SettingField(
    const QString& label, const QString& help, TextBinding text, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(SettingRowLabel::make(label, this), 0, Qt::AlignVCenter);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("settingField"));
    m_field->setFixedWidth(180);
    line->addWidget(m_field, 0, Qt::AlignVCenter);
    m_help = MumoText::make(help, 12, this, &Color::mumoSub);
    m_help->setObjectName(QStringLiteral("settingFieldHelp"));
    m_help->setWrapping(true);
    line->addWidget(m_help, 1, Qt::AlignVCenter);

    connect(
        m_field, &QLineEdit::textEdited, this, [this](const QString& typed) { m_text.set(typed); });
    refresh();
}

void SettingField::refresh()
{
    const QString text = m_text.get();
    // Setting the same text again would move the cursor while the user types.
    if (m_field->text() != text)
        m_field->setText(text);
}

} // namespace vocapel
