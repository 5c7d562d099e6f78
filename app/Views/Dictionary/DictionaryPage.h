#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QTimer;

namespace vocapel {

class AppState;
class DictionaryTableModel;
class MumoTable;

// The main window's dictionary page: the entries in a table and a one-line editor below
// it that adds, replaces (same written form) and deletes entries. It owns only its
// editor texts, the selection and the focus; every change is an AppState operation.
class DictionaryPage : public QWidget {
    Q_OBJECT

public:
    explicit DictionaryPage(AppState& state, QWidget* parent = nullptr);

    // How long the written-form field waits before it takes the focus.
    static constexpr int focusDelayMilliseconds = 50;

    // A click on a row: the editor shows the entry, and a save replaces it.
    void selectRow(int row);
    void save();
    // Deletes the selected entries (never what is typed) and clears the editor.
    void deleteSelected();

    const std::optional<QString>& selectedSurface() const { return m_selectedSurface; }
    QLineEdit* surfaceField() const { return m_surface; }
    QLineEdit* readingField() const { return m_reading; }
    QLineEdit* wrongsField() const { return m_wrongs; }
    QAbstractButton* saveButton() const { return m_saveButton; }
    QAbstractButton* deleteButton() const { return m_deleteButton; }
    MumoTable* table() const { return m_table; }
    DictionaryTableModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setSelectedSurface(const std::optional<QString>& surface);
    void clearEditor();
    void focusSurfaceSoon();
    // Tells the shell whether the editor holds text other than what it was given.
    void reportTyped();

    AppState& m_state;
    std::optional<QString> m_selectedSurface;
    // What the editor was given: the selected entry's three texts, or three empty ones.
    QStringList m_loaded{QString(), QString(), QString()};
    DictionaryTableModel* m_model;
    MumoTable* m_table;
    QLineEdit* m_surface;
    QLineEdit* m_reading;
    QLineEdit* m_wrongs;
    QAbstractButton* m_saveButton;
    QAbstractButton* m_deleteButton;
    QTimer* m_focusTimer;
};

} // namespace vocapel
