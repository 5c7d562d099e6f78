#pragma once

#include "Views/Settings/Rows/DraftBinding.h"

#include <QWidget>

class QCheckBox;

namespace vocapel {

// A labelled switch writing its binding; it always shows the binding's value.
class SettingToggle final : public QWidget {
    Q_OBJECT

public:
    SettingToggle(const QString& label, BoolBinding isOn, QWidget* parent = nullptr);

    void refresh();
    QCheckBox* toggle() const { return m_toggle; }

private:
    BoolBinding m_isOn;
    QCheckBox* m_toggle = nullptr;
};

} // namespace vocapel
