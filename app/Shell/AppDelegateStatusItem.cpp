#include "AppDelegate.h"

#include "Audio/InputDevices.h"
#include "Dictation/DictationSession.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/LoginItem.h"
#include "Shell/QuitConfirmation.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/FloatingBar/FloatingBar.h"
#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Views/StatusItem/MenuBarGlyph.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QSystemTrayIcon>

namespace vocapel {

QIcon AppDelegate::statusIcon(const std::optional<QColor>& tint)
{
    // Without a tint the mark takes the desktop's text colour, as a template image would;
    // the panel's own colour is unknown, so a rim of the opposite shade keeps it visible.
    const QColor colour = tint.value_or(QApplication::palette().color(QPalette::WindowText));
    auto found = m_statusIcons.constFind(colour.rgba());
    if (found == m_statusIcons.constEnd())
        found = m_statusIcons.insert(
            colour.rgba(), QIcon(QPixmap::fromImage(MenuBarGlyph::imageWithHalo(colour))));
    return *found;
}

void AppDelegate::createStatusItem()
{
    auto menu = std::make_unique<QMenu>();
    const auto add = [&menu](const QString& title, auto receiver, auto action) {
        QAction* item = menu->addAction(title);
        connect(item, &QAction::triggered, receiver, action);
        return item;
    };
    add(QStringLiteral("録音の開始/停止"), this, &AppDelegate::toggleRecording);
    add(QStringLiteral("ランチャーを開く"), this, &AppDelegate::toggleLauncherAction);
    if (m_state) {
        m_screenshotMenuAction = std::make_unique<MenuBarScreenshotAction>(*m_state);
        add(QStringLiteral("スクリーンショットを撮る"), m_screenshotMenuAction.get(),
            &MenuBarScreenshotAction::startScreenshot);
    }
    add(QStringLiteral("ウインドウを表示"), this, &AppDelegate::showWindowAction);
    if (m_state) {
        m_fileTranscriptionMenuAction = std::make_unique<MenuBarFileTranscriptionAction>(*m_state);
        add(QStringLiteral("ファイル文字起こし"), m_fileTranscriptionMenuAction.get(),
            &MenuBarFileTranscriptionAction::showFileTranscription);
    }
    add(QStringLiteral("辞書を登録・編集"), this, &AppDelegate::showDictionaryAction);
    add(QStringLiteral("設定を開く"), this, &AppDelegate::showSettingsAction);
    m_loginItemMenuItem
        = add(QStringLiteral("ログイン時に自動で起動"), this, &AppDelegate::toggleLoginItemAction);
    m_loginItemMenuItem->setCheckable(true);
    m_updateMenuItem
        = add(QStringLiteral("アップデートを確認…"), this, &AppDelegate::checkForUpdatesAction);
    m_updateMenuItem->setEnabled(m_canCheckForUpdates);
    menu->addSeparator();
    add(QStringLiteral("ボカペルを終了"), this, &AppDelegate::quitAction);
    connect(menu.get(), &QMenu::aboutToShow, this, &AppDelegate::menuWillOpen);
    // The menu follows the windows' light or dark appearance.
    if (m_state)
        m_state->shell().applyAppearance(menu.get());

    auto item = std::make_unique<QSystemTrayIcon>(statusIcon(m_statusIconTint));
    item->setToolTip(QStringLiteral("ボカペル"));
    item->setContextMenu(menu.get());
    item->show();
    m_statusMenu = std::move(menu);
    m_statusItem = std::move(item);
    updateLoginItemMenuState();
}

void AppDelegate::setStatusIconTint(const std::optional<QColor>& tint)
{
    if (m_statusIconTint == tint)
        return;
    m_statusIconTint = tint;
    if (m_statusItem)
        m_statusItem->setIcon(statusIcon(tint));
}

void AppDelegate::setCanCheckForUpdates(bool can)
{
    if (m_canCheckForUpdates == can)
        return;
    m_canCheckForUpdates = can;
    if (m_updateMenuItem)
        m_updateMenuItem->setEnabled(can);
    emit canCheckForUpdatesChanged();
}

void AppDelegate::menuWillOpen()
{
    if (m_state)
        m_state->loginItem().refreshLoginItemStatus();
    updateLoginItemMenuState();
    updateCutMessageItems();
}

void AppDelegate::updateCutMessageItems()
{
    if (!m_statusMenu)
        return;
    for (QAction* item : std::as_const(m_cutMessageItems)) {
        m_statusMenu->removeAction(item);
        delete item;
    }
    m_cutMessageItems.clear();
    const auto* content = m_floatingPanel && m_floatingPanel->isVisible()
        ? m_floatingPanel->findChild<FloatingBarContentView*>()
        : nullptr;
    const FloatingBar* bar = content ? content->bar() : nullptr;
    const QStringList lines = bar ? bar->cutLines() : QStringList();
    if (lines.isEmpty())
        return;
    QAction* first = m_statusMenu->actions().value(0);
    for (const QString& line : lines) {
        // "&" would mark a shortcut letter and a tab would start a shortcut column.
        auto* item = new QAction(QString(line)
                                     .replace(QLatin1Char('&'), QStringLiteral("&&"))
                                     .replace(QLatin1Char('\t'), QLatin1Char(' ')),
            m_statusMenu.get());
        item->setEnabled(false);
        m_statusMenu->insertAction(first, item);
        m_cutMessageItems.append(item);
    }
    auto* separator = new QAction(m_statusMenu.get());
    separator->setSeparator(true);
    m_statusMenu->insertAction(first, separator);
    m_cutMessageItems.append(separator);
}

void AppDelegate::updateLoginItemMenuState()
{
    if (m_loginItemMenuItem)
        m_loginItemMenuItem->setChecked(m_state && m_state->loginItem().loginItemEnabled());
}

// ---- Actions ----

void AppDelegate::toggleRecording()
{
    if (!m_state)
        return;
    m_state->dictation().toggleRecording();
}

void AppDelegate::toggleLauncherAction()
{
    if (m_state)
        m_state->launcher().toggleLauncher();
}

void AppDelegate::showWindowAction()
{
    showMainWindow();
}

void AppDelegate::showDictionaryAction()
{
    if (m_state)
        m_state->shell().showDictionaryPage();
}

void AppDelegate::showSettingsAction()
{
    if (!m_state)
        return;
    m_state->shell().selectPage(MainPage::settings);
    if (m_state)
        m_state->shell().requestMainWindow();
}

void AppDelegate::toggleLoginItemAction()
{
    if (!m_state)
        return;
    LoginItem& loginItem = m_state->loginItem();
    try {
        loginItem.updateLoginItemRegistration(!loginItem.loginItemEnabled());
    } catch (const std::exception& error) {
        loginItem.showLoginItemRegistrationError(error);
    }
    updateLoginItemMenuState();
}

void AppDelegate::checkForUpdatesAction()
{
    checkForUpdates();
}

void AppDelegate::checkForUpdates()
{
    if (updateChecker)
        updateChecker();
}

void AppDelegate::quitAction()
{
    if (!m_state) {
        if (quitApplication)
            quitApplication();
        return;
    }
    if (!m_quitConfirmation) {
        m_quitConfirmation = new QuitConfirmation(*m_state, this);
        connect(m_quitConfirmation, &QuitConfirmation::confirmed, this, [this] {
            if (quitApplication)
                quitApplication();
        });
    }
    m_quitConfirmation->request();
}

} // namespace vocapel
