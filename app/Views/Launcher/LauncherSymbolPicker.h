#pragma once

#include "Settings/Launcher/LauncherCard.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QScrollArea;

namespace vocapel {

class LauncherEditorPage;
class LauncherSymbolGrid;
class MumoText;

// The icon row of the card form: a search field (English names) and a category menu above
// a scrolling grid of the symbol catalogue. A symbol outside the catalogue is named in a
// box above the grid. Choosing a cell stores the symbol at once.
class LauncherSymbolPicker : public QWidget {
    Q_OBJECT

public:
    LauncherSymbolPicker(
        LauncherEditorPage& page, const LauncherCard& card, QWidget* parent = nullptr);

    // Shows the page's search, category and filtered symbols, and the card's symbol.
    void refresh(const LauncherCard& card);

    QLineEdit* searchField() const { return m_search; }
    QComboBox* categoryMenu() const { return m_category; }
    LauncherSymbolGrid* grid() const { return m_grid; }
    // Present (shown) only for a symbol outside the catalogue.
    QWidget* currentSymbolBox() const { return m_currentBox; }
    MumoText* currentSymbolText() const { return m_currentText; }
    QScrollArea* scroller() const { return m_scroller; }

private:
    LauncherEditorPage& m_page;
    QString m_cardID;
    QLineEdit* m_search = nullptr;
    QComboBox* m_category = nullptr;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_currentBox = nullptr;
    MumoText* m_currentText = nullptr;
    LauncherSymbolGrid* m_grid = nullptr;
};

} // namespace vocapel
