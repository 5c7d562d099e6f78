#pragma once

#include "Shell/MainPage.h"
#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Panels/ThemedSurface.h"

#include <QAbstractButton>
#include <QList>

class QScrollArea;

namespace vocapel {

class AppState;
class MumoText;
class SidebarIconCache;
struct AppConfig;

// One page's entry in the sidebar: icon, title, and the soft accent highlight while its
// page is the selected one; the focus ring around that area while it has keyboard focus.
class SidebarRow : public QAbstractButton {
    Q_OBJECT

public:
    SidebarRow(MainPage page, SidebarIconCache& icons, QWidget* parent = nullptr);

    MainPage page() const { return m_page; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    // The highlighted area, 8 points in from the sidebar's edges.
    QRect highlightRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    MainPage m_page;
    bool m_current = false;
    FocusRing m_focusRing;
};

// The main window's left column: the application's mark and name, one row per page,
// the dictation and edit hotkey reminder and the quit button, on the themed surface,
// 170 points times the zoom wide, wider where a key of the reminder needs it. The column
// scrolls where the window is shorter than it (at a large text zoom, on a small screen), so
// its foot stays reachable; the reminder's keys then keep their room beside the scroll bar.
class AppSidebar : public ThemedSurface {
    Q_OBJECT

public:
    explicit AppSidebar(AppState& state, QWidget* parent = nullptr);
    // With the pictures of `icons` instead of the shared cache.
    AppSidebar(AppState& state, SidebarIconCache& icons, QWidget* parent = nullptr);

    QList<SidebarRow*> rows() const { return m_rows; }
    QString reminderText() const;

    // '入力 [Shift+Super+Space]' above '編集 [Alt+Shift+Space]' for the configured
    // dictation and edit keys.
    static QString reminderText(const AppConfig& config);

private:
    void showSelection();
    void fitWidth();

    AppState& m_state;
    QList<SidebarRow*> m_rows;
    MumoText* m_reminder = nullptr;
    QScrollArea* m_scroller = nullptr;
};

} // namespace vocapel
