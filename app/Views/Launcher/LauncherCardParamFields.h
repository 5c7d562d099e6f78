#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Launcher/LauncherEditorForm.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <utility>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vocapel {

class LauncherEditorPage;
class MumoText;
class SegmentedPicker;

// The rows of the card form that only some kinds have: the prompt slot of a custom card,
// the address of a URL card, the text and what is done with it of a phrase card, the
// application of an app card (by its name and icon, its file as the tooltip). Other kinds
// get no row. Warnings stand under their field.
class LauncherCardParamFields : public QWidget {
    Q_OBJECT

public:
    LauncherCardParamFields(
        LauncherEditorPage& page, const LauncherCard& card, QWidget* parent = nullptr);

    static QString urlPlaceholder();
    // The rows shown for the card's kind.
    int rowCount() const { return m_rows; }
    void refresh(const LauncherCard& card);

    QComboBox* slotMenu() const { return m_slotMenu; }
    QLineEdit* urlField() const { return m_urlField; }
    MumoText* urlWarning() const { return m_urlWarning; }
    QPlainTextEdit* phraseEditor() const { return m_phraseEditor; }
    MumoText* phraseWarning() const { return m_phraseWarning; }
    // "クリップボードにコピー", "カーソル位置に貼り付け", "コピーして貼り付け"; the chosen one
    // is checked and filled with the accent.
    QList<QAbstractButton*> actionSegments() const;
    // Names the chosen application; its file is the tooltip.
    QLineEdit* appPathField() const { return m_appPath; }
    QAbstractButton* chooseAppButton() const { return m_chooseApp; }
    MumoText* appWarning() const { return m_appWarning; }

private:
    void addRow(const QString& title, QWidget* content,
        LauncherEditorForm::TitlePlace place = LauncherEditorForm::TitlePlace::beside);
    QWidget* fieldColumn(QWidget* field, MumoText*& warning);
    void buildSlotMenu();
    void buildURLField();
    void buildPhraseRows();
    void buildAppRow();
    void showApplication(const QString& path, bool exists);

    LauncherEditorPage& m_page;
    LauncherCard m_card;
    int m_rows = 0;
    QComboBox* m_slotMenu = nullptr;
    QLineEdit* m_urlField = nullptr;
    MumoText* m_urlWarning = nullptr;
    QPlainTextEdit* m_phraseEditor = nullptr;
    MumoText* m_phraseWarning = nullptr;
    SegmentedPicker* m_actions = nullptr;
    QLineEdit* m_appPath = nullptr;
    QAction* m_appIcon = nullptr;
    // What the application field was last filled for: the path and whether it existed.
    std::optional<std::pair<QString, bool>> m_shownApplication;
    QAbstractButton* m_chooseApp = nullptr;
    MumoText* m_appWarning = nullptr;
};

} // namespace vocapel
