#pragma once

#include "Settings/Launcher/LauncherCard.h"

#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;

namespace vocapel {

class LauncherCardParamFields;
class LauncherColorChip;
class LauncherEditorPage;
class LauncherFormPreviewCard;
class LauncherSymbolPicker;

// The form beside the editor's grid. Without a card: a hint. With one: its preview, its
// kind, label, icon and colour, the rows of its kind and a delete button. It is built for
// one card and kind; refresh() shows the stored card and the page's drafts again.
class LauncherEditorForm : public QWidget {
    Q_OBJECT

public:
    LauncherEditorForm(LauncherEditorPage& page, const std::optional<LauncherCard>& card,
        QWidget* parent = nullptr);

    static QString hintText();
    enum class TitlePlace { beside, above };
    // One labelled row: the title in an 80-point column beside the content, or over a content
    // too wide to share the form's width with that column.
    static QWidget* formRow(const QString& title, QWidget* content, QWidget* parent,
        TitlePlace place = TitlePlace::beside);

    void refresh(const LauncherCard& card);

    bool showsHint() const { return !m_card; }
    LauncherFormPreviewCard* preview() const { return m_preview; }
    QComboBox* kindMenu() const { return m_kindMenu; }
    QLineEdit* labelField() const { return m_labelField; }
    LauncherSymbolPicker* symbolPicker() const { return m_picker; }
    const QList<LauncherColorChip*>& colorChips() const { return m_chips; }
    LauncherCardParamFields* paramFields() const { return m_params; }
    QWidget* deleteButton() const { return m_delete; }

private:
    void buildCardColumn();
    void fillKindMenu();
    // The card as the form shows it: stored, with the label being typed.
    LauncherCard previewCard(const LauncherCard& card) const;

    LauncherEditorPage& m_page;
    std::optional<LauncherCard> m_card;
    LauncherFormPreviewCard* m_preview = nullptr;
    QComboBox* m_kindMenu = nullptr;
    QLineEdit* m_labelField = nullptr;
    LauncherSymbolPicker* m_picker = nullptr;
    QList<LauncherColorChip*> m_chips;
    LauncherCardParamFields* m_params = nullptr;
    QWidget* m_delete = nullptr;
};

} // namespace vocapel
