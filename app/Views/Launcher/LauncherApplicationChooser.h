#pragma once

#include "platform/InstalledApplications.h"

#include <QDialog>
#include <QList>
#include <optional>

class QAbstractButton;
class QListWidget;

namespace vocapel {

// Chooses the application an app card starts: the desktop's applications by name and icon,
// the user's own first; "ファイルから選ぶ…" takes a desktop entry from anywhere else. What is
// chosen is the entry's file.
class LauncherApplicationChooser final : public QDialog {
    Q_OBJECT

public:
    LauncherApplicationChooser(
        const QList<InstalledApplications::Application>& applications, QWidget* parent = nullptr);

    // Asks over the desktop's applications, modally; none when the user cancels.
    static std::optional<QString> choose(QWidget* parent);

    QListWidget* list() const { return m_list; }
    QAbstractButton* chooseButton() const { return m_choose; }
    QAbstractButton* fileButton() const { return m_file; }
    // The chosen entry's file once accepted.
    const std::optional<QString>& chosenPath() const { return m_chosen; }

private:
    void chooseSelected();
    void chooseFile();

    QList<InstalledApplications::Application> m_applications;
    QListWidget* m_list = nullptr;
    QAbstractButton* m_choose = nullptr;
    QAbstractButton* m_file = nullptr;
    std::optional<QString> m_chosen;
};

} // namespace vocapel
