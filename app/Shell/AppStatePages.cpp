// The main window's page switch, and the modal questions and notices of the state.

#include "Audio/InputDevices.h"
#include "State/AppState.h"

namespace vocapel {

namespace {

const QString alertTitle = QStringLiteral("ボカペル");

} // namespace

void AppState::selectPage(MainPage page)
{
    setSelectedPage(page);
    switch (page) {
    case MainPage::home:
        refreshUsage();
        break;
    case MainPage::history:
        refreshHistory();
        break;
    case MainPage::dictionary:
        refreshDictionary();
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
    refreshDictionary();
    if (onShowMain)
        onShowMain();
    setDictionaryFocusRequest(m_dictionaryFocusRequest + 1);
}

bool AppState::askYesNo(const QString& message)
{
    AlertRequest request;
    request.messageText = alertTitle;
    request.informativeText = message;
    request.buttons = {QStringLiteral("はい"), QStringLiteral("いいえ")};
    return alerts->run(request).button == 0;
}

void AppState::showInfoNotice(const QString& text)
{
    if (onShowInfo)
        onShowInfo(text);
    else
        showNotice(text, false);
}

void AppState::showErrorNotice(const QString& text)
{
    if (onShowError)
        onShowError(text);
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
    alerts->run(request);
}

} // namespace vocapel
