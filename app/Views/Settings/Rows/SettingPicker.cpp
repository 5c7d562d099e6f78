#include "Views/Settings/Rows/SettingPicker.h"

#include "Views/Kit/Controls/TitleFittingMenu.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QSignalBlocker>

#include <algorithm>

namespace vocapel {

SettingPicker::SettingPicker(
    const QString& label, TextBinding value, const QList<Option>& options, QWidget* parent)
    : QWidget(parent)
    , m_value(std::move(value))
{
    m_menu = new TitleFittingMenu(this);
    m_menu->setObjectName(QStringLiteral("settingMenu"));
    m_menu->setAccessibleName(label);
    m_menu->setFont(MumoFont::scaled(*this, 13));
    m_menu->setFixedWidth(menuWidth);
    SettingRowLabel::labelledLine(*this, label, m_menu);

    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_options.size())
            m_value.set(m_options[index].value);
        // The binding may keep another value; the menu shows what it holds.
        refresh();
    });
    setOptions(options);
}

void SettingPicker::setOptions(const QList<Option>& options)
{
    if (options != m_options || m_menu->count() != options.size()) {
        const QSignalBlocker blocker(m_menu);
        m_options = options;
        m_menu->clear();
        for (const Option& option : options)
            m_menu->addItem(option.title, option.value);
        // 310 points, wider where a title needs it at a large text zoom.
        m_menu->setFixedWidth(std::max(menuWidth, m_menu->sizeHint().width()));
    }
    refresh();
}

void SettingPicker::refresh()
{
    const QString value = m_value.get();
    int shown = -1;
    for (int i = 0; i < m_options.size() && shown < 0; ++i) {
        if (m_options[i].value == value)
            shown = i;
    }
    const QSignalBlocker blocker(m_menu);
    m_menu->setCurrentIndex(shown);
}

} // namespace vocapel
