#pragma once

#include "Settings/Launcher/LauncherLayout.h"
#include "Shell/Launcher/LauncherEditorFocusedField.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QScrollArea;
class QSpinBox;

namespace vocapel {

class AppState;
class Launcher;
class LauncherEditorForm;
class LauncherEditorGrid;
class MumoText;

// The main window's launcher page: the grid's size, the open key and a preview button on
// top; the editing grid on the left, where cells are added, chosen and moved by drag and
// drop; the form of the chosen card on the right. Structural changes are stored at once;
// typed text after a pause, and before anything else changes. Everything it holds besides
// the launcher's layout and refused addresses (the selection, the drafts, the symbol filter,
// the focused field) starts afresh with every page.
class LauncherEditorPage : public QWidget {
    Q_OBJECT

public:
    // Picks an application for a card; none when the user cancels.
    using ApplicationChooser = std::function<std::optional<QString>(QWidget* parent)>;

    explicit LauncherEditorPage(AppState& state, QWidget* parent = nullptr);
    ~LauncherEditorPage() override;

    // The grid column is as wide as its grid, never wider than this; the form takes the rest.
    static constexpr int gridColumnWidth = 460;

    // ---- What the page holds ----
    const std::optional<QString>& selectedCardID() const { return m_selectedCardID; }
    // The selected card wherever it lies, hidden ones included; none when no card has the id.
    std::optional<LauncherCard> selectedCard() const;
    const std::optional<QString>& draggedCardID() const { return m_draggedCardID; }
    void setDraggedCardID(const std::optional<QString>& id);
    const QString& labelDraft() const { return m_labelDraft; }
    const QString& urlDraft() const { return m_urlDraft; }
    const QString& phraseDraft() const { return m_phraseDraft; }
    const QString& symbolSearch() const { return m_symbolSearch; }
    void setSymbolSearch(const QString& text);
    const QString& symbolCategory() const { return m_symbolCategory; }
    void setSymbolCategory(const QString& category);
    // The symbols the picker shows for the search and the category.
    QStringList filteredSymbols() const;
    std::optional<LauncherEditorFocusedField> focusedField() const { return m_focusedField; }
    QString launcherHotkeyText() const;
    // The title of custom prompt slot 1 to 5 in the slot menu.
    QString customSlotTitle(int slot) const;
    const LauncherLayout& layout() const;

    // ---- Selection and structure ----
    // Stores pending text, then forgets the selection, the drafts and the focus.
    void clearSelection();
    // The drafts from the selected card as stored; nothing without one.
    void loadDrafts();
    // Stores the text typed for another card first; the same card again stores nothing.
    void selectCard(const QString& id);
    // The grid's size (clamped); cards outside it stay, hidden. Named apart from
    // QWidget::resize.
    void resizeGrid(qint64 columns, qint64 rows);
    // A dictate card on a free cell, then selects whatever card stands there.
    void addCard(qint64 col, qint64 row);
    // Moves the card, or swaps it with the one at the cell; true when the layout changed.
    bool moveCard(const QString& id, qint64 col, qint64 row);

    // ---- The form's edits of the selected card ----
    // The label cut to 12 characters, saved after the pause. Returns the kept text.
    QString editLabel(const QString& text);
    void editURL(const QString& text);
    void editPhraseText(const QString& text);
    // Stores pending text at once (Return in a field).
    void flushTextEdits();
    void changeKind(const LauncherCardKind& kind);
    void setColor(LauncherCardColor color);
    void setSymbol(const QString& symbol);
    void setSlot(qint64 slot);
    void setPhraseAction(LauncherPhraseAction action);
    void deleteCard();
    // Asks the chooser for an application and stores its path on the card.
    void chooseApplication(const QString& cardID);
    void setApplicationChooser(ApplicationChooser chooser) { m_chooser = std::move(chooser); }

    // ---- Parts, for the tests and the form ----
    LauncherEditorGrid* grid() const { return m_grid; }
    LauncherEditorForm* form() const { return m_form; }
    QSpinBox* columnStepper() const { return m_columns; }
    QSpinBox* rowStepper() const { return m_rows; }
    QAbstractButton* previewButton() const { return m_preview; }
    MumoText* hotkeyLabel() const { return m_hotkey; }
    // Hidden while no card is hidden.
    QWidget* hiddenBadge() const { return m_badge; }
    // Absent (hidden) while the last store succeeded.
    MumoText* saveErrorLine() const { return m_saveError; }
    // Names the addresses typed for other cards that were refused and not saved; absent
    // (hidden) while there are none.
    MumoText* unsavedAddressLine() const { return m_unsavedAddresses; }
    QScrollArea* formScroller() const { return m_formScroller; }
    // Which field a widget of the form is; none for other widgets.
    std::optional<LauncherEditorFocusedField> fieldOf(const QWidget* widget) const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The row above the grid and the form, built into the page.
    QWidget* buildTopRow();
    void layoutChanged();
    void focusMoved(QWidget* now);
    void setFocusedField(std::optional<LauncherEditorFocusedField> field);
    // Stores pending text, applies `change` to the published layout and stores the result.
    void applyNow(const std::function<LauncherLayout(const LauncherLayout&)>& change);
    void refresh();
    void refreshTopRow();
    // Tells the shell whether a size field holds a number typed and not confirmed.
    void reportTypedSize();
    void refreshUnsavedAddresses();
    void refreshForm();

    AppState& m_state;
    Launcher& m_launcher;
    std::optional<QString> m_selectedCardID;
    std::optional<QString> m_draggedCardID;
    QString m_labelDraft;
    QString m_urlDraft;
    QString m_phraseDraft;
    QString m_symbolSearch;
    QString m_symbolCategory;
    std::optional<LauncherEditorFocusedField> m_focusedField;
    ApplicationChooser m_chooser;

    QSpinBox* m_columns = nullptr;
    QSpinBox* m_rows = nullptr;
    MumoText* m_hotkey = nullptr;
    QAbstractButton* m_preview = nullptr;
    QWidget* m_badge = nullptr;
    MumoText* m_saveError = nullptr;
    MumoText* m_unsavedAddresses = nullptr;
    LauncherEditorGrid* m_grid = nullptr;
    QScrollArea* m_formScroller = nullptr;
    LauncherEditorForm* m_form = nullptr;
    // What the form was built for: the card and its kind; it is rebuilt when they change.
    std::optional<std::pair<QString, QString>> m_formKey;
    QMetaObject::Connection m_focusConnection;
};

} // namespace vocapel
