#pragma once

#include "Views/Settings/Rows/DraftBinding.h"

#include <QWidget>

class QLineEdit;

namespace vocapel {

class MumoText;

// A labelled text field with a help text beside it. Every keystroke goes into the binding
// unchecked; the save normalises and validates.
class SettingField final : public QWidget {
    Q_OBJECT

public:
    SettingField(
        const QString& label, const QString& help, TextBinding text, QWidget* parent = nullptr);

    // Shows the binding's text unless it is already shown.
    void refresh();
    QLineEdit* field() const { return m_field; }
    MumoText* help() const { return m_help; }

private:
    TextBinding m_text;
    QLineEdit* m_field = nullptr;
    MumoText* m_help = nullptr;
};

} // namespace vocapel
