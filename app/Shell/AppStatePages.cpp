// The main window's page switch, and the questions and notices of the state.

#include "Audio/InputDevices.h"
#include "State/AppState.h"

#include "History/History.h"
#include "Storage/DataStore.h"

#include <QMetaMethod>

namespace vocapel {

namespace {

const QString alertTitle = QStringLiteral("ボカペル");

} // namespace

void AppState::selectPage(MainPage page)
{
    setSelectedPage(page);
    switch (page) {
    case MainPage::home:
        m_historyFeature->refreshUsage();
        break;
    case MainPage::history:
        m_historyFeature->refreshHistory();
        break;
    case MainPage::dictionary:
        m_historyFeature->refreshDictionary();
        break;
    case MainPage::settings:
        m_devices->refresh();
        break;
    default:
        break;
    }
}

void AppState::showDictionaryPage()
{
    setSelectedPage(MainPage::dictionary);
    m_historyFeature->refreshDictionary();
    requestMainWindow();
    m_historyFeature->requestDictionaryFocus();
}

void AppState::requestMainWindow()
{
    emit mainWindowRequested();
}

void AppState::askYesNo(const QString& message, std::function<void(bool yes)> answered)
{
    m_alerts->askYesNo(message, this, std::move(answered));
}

void AppState::showInfoNotice(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&AppState::infoNoticeRequested)))
        emit infoNoticeRequested(text);
    else
        showNotice(text, false);
}

void AppState::showErrorNotice(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&AppState::errorNoticeRequested)))
        emit errorNoticeRequested(text);
    else
        showNotice(text, true);
}

void AppState::showNotice(const QString& text, bool critical)
{
    AlertRequest request;
    request.style = critical ? AlertRequest::Style::critical : AlertRequest::Style::informational;
    request.messageText = alertTitle;
    request.informativeText = text;
    request.buttons = {QStringLiteral("OK")};
    // Shown, not waited for: the operation that reports goes on at once.
    m_alerts->ask(request, this, nullptr);
}

} // namespace vocapel
