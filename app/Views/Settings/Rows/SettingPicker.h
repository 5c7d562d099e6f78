#pragma once

#include "Views/Settings/Rows/DraftBinding.h"

#include <QList>
#include <QWidget>

class QComboBox;

namespace vocapel {

// A labelled pop-up menu writing its binding: the row label, then the menu in a 310-point
// column, wider where a title needs more at a large text zoom, and below the label where
// the row has no room beside it. Choosing an entry writes its value; the menu always shows
// the binding's value (no entry when it is none of the values).
class SettingPicker final : public QWidget {
    Q_OBJECT

public:
    struct Option {
        QString title;
        QString value;
        bool operator==(const Option&) const = default;
    };

    SettingPicker(const QString& label, TextBinding value, const QList<Option>& options,
        QWidget* parent = nullptr);

    // Replaces the entries (the microphones come and go) and shows the binding's value.
    void setOptions(const QList<Option>& options);
    const QList<Option>& options() const { return m_options; }
    void refresh();
    QComboBox* menu() const { return m_menu; }

    static constexpr int menuWidth = 310;

private:
    TextBinding m_value;
    QList<Option> m_options;
    QComboBox* m_menu = nullptr;
};

} // namespace vocapel
