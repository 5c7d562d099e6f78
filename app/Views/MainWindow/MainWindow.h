#pragma once

#include "Shell/MainPage.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QScrollArea;

namespace vocapel {

class AppSidebar;
class AppState;
class GlobalDropOverlay;
class HTTPSession;
class ThemeBackgroundView;

// The main window's root view: the theme's background, the sidebar at the left and the
// selected page filling the rest. The page scrolls where the window is smaller than the page
// needs (at a large text zoom), so none of its controls is ever out of reach. The whole window
// takes dropped audio files (outside the file transcription page) and transcribes the first one.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // `session`: the program's HTTP session, handed to the pages that send error reports.
    explicit MainWindow(
        AppState& state, QWidget* parent = nullptr, std::shared_ptr<HTTPSession> session = {});

    // The smallest size the window gives the view where the screen has room for it.
    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 560;

    AppSidebar* sidebar() const { return m_sidebar; }
    // The page shown now; a new widget after every change of the selection.
    QWidget* page() const { return m_page; }
    // The area the page scrolls in.
    QScrollArea* pageScroller() const { return m_pageScroller; }
    MainPage shownPage() const { return m_shownPage; }
    // What the home page's "open settings" does: the settings page with a fresh device list.
    void openSettings();

    // A file drag is over the window and may be dropped.
    bool isGlobalDropTargeted() const { return m_isGlobalDropTargeted; }
    // Dropping is allowed: not on the file transcription page, no file being transcribed,
    // no dictation being processed.
    bool dropConditionsHold() const;
    bool shouldShowGlobalDropOverlay() const;
    GlobalDropOverlay* dropOverlay() const { return m_overlay; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showSelectedPage();
    void followTheme();
    void setGlobalDropTargeted(bool targeted);
    void showOverlayIfDue();
    QWidget* makePage(MainPage page);

    QPointer<AppState> m_state;
    std::shared_ptr<HTTPSession> m_session;
    ThemeBackgroundView* m_background = nullptr;
    AppSidebar* m_sidebar = nullptr;
    QScrollArea* m_pageScroller = nullptr;
    QWidget* m_page = nullptr;
    MainPage m_shownPage = MainPage::home;
    GlobalDropOverlay* m_overlay = nullptr;
    bool m_isGlobalDropTargeted = false;
};

// Covers the window while a droppable file is dragged over it: a light accent wash, a
// dashed frame and "ここにドロップで文字起こし". It lets every mouse event through.
class GlobalDropOverlay : public QWidget {
    Q_OBJECT

public:
    explicit GlobalDropOverlay(QWidget* parent = nullptr);

    static constexpr QSize frameSize{430, 180};
    static QString text();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
