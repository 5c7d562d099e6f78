#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class AppearancePicker;
class ThemeCardGrid;
class ThemePanelCard;

// The main window's "テーマ" page: the appearance (follow the system, light, dark) and a
// card per theme in catalogue order. A choice is stored and applied at once; the page then
// shows what the configuration holds, so a failed save keeps the previous selection.
class ThemePage : public QWidget {
    Q_OBJECT

public:
    explicit ThemePage(AppState& state, QWidget* parent = nullptr);

    AppearancePicker* appearancePicker() const { return m_picker; }
    ThemeCardGrid* grid() const { return m_grid; }
    const QList<ThemePanelCard*>& cards() const { return m_cards; }

private:
    void showConfig();

    QPointer<AppState> m_state;
    AppearancePicker* m_picker = nullptr;
    ThemeCardGrid* m_grid = nullptr;
    QList<ThemePanelCard*> m_cards;
};

} // namespace vocapel
