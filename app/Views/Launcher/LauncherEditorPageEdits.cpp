#include "Views/Launcher/LauncherEditorPage.h"

#include "Foundation/TextSupport.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherEditor.h"
#include "Shell/Launcher/LauncherEditorPresentation.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherEditorForm.h"
#include "Views/Launcher/LauncherEditorGrid.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vocapel {

void LauncherEditorPage::clearSelection()
{
    m_launcher.flushLauncherTextEdits();
    m_selectedCardID.reset();
    m_labelDraft.clear();
    m_urlDraft.clear();
    m_phraseDraft.clear();
    m_focusedField.reset();
    if (QWidget* focused = QApplication::focusWidget(); focused && fieldOf(focused))
        focused->clearFocus();
    refresh();
}

void LauncherEditorPage::loadDrafts()
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    const LauncherCardParams params = card->params.value_or(LauncherCardParams{});
    m_labelDraft = card->label;
    m_urlDraft
        = m_launcher.refusedLauncherAddresses().value(card->id, params.url.value_or(QString()));
    m_phraseDraft = params.text.value_or(QString());
}

void LauncherEditorPage::selectCard(const QString& id)
{
    // Text typed for the previous card is stored against that card first.
    if (m_selectedCardID != id)
        m_launcher.flushLauncherTextEdits();
    m_selectedCardID = id;
    loadDrafts();
    refresh();
}

void LauncherEditorPage::resizeGrid(qint64 columns, qint64 rows)
{
    m_launcher.flushLauncherTextEdits();
    m_launcher.persistLauncherLayout(LauncherEditor::resize(columns, rows, layout()));
    if (m_selectedCardID) {
        bool visible = false;
        for (const LauncherCard& card : layout().visibleCards())
            visible = visible || card.id == *m_selectedCardID;
        if (!visible)
            clearSelection();
    }
    refresh();
}

void LauncherEditorPage::addCard(qint64 col, qint64 row)
{
    m_launcher.flushLauncherTextEdits();
    m_launcher.persistLauncherLayout(
        LauncherEditor::add(LauncherCardKind::dictate, col, row, layout()));
    for (const LauncherCard& card : layout().cards) {
        if (card.col == col && card.row == row) {
            selectCard(card.id);
            return;
        }
    }
    refresh();
}

bool LauncherEditorPage::moveCard(const QString& id, qint64 col, qint64 row)
{
    const LauncherLayout before = layout();
    m_launcher.flushLauncherTextEdits();
    m_launcher.persistLauncherLayout(LauncherEditor::move(id, col, row, layout()));
    m_draggedCardID.reset();
    refresh();
    return layout() != before;
}

QString LauncherEditorPage::editLabel(const QString& text)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return text;
    m_labelDraft = TextSupport::prefixGraphemes(text, LauncherEditorPresentation::labelLimit);
    m_launcher.scheduleLauncherTextEdit(LauncherTextEdit::label(card->id, m_labelDraft));
    refreshForm();
    return m_labelDraft;
}

void LauncherEditorPage::editURL(const QString& text)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    m_urlDraft = text;
    // A refused address stays with the launcher, which outlives this page.
    m_launcher.scheduleLauncherTextEdit(LauncherTextEdit::url(card->id, text));
    refreshForm();
}

void LauncherEditorPage::editPhraseText(const QString& text)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    m_phraseDraft = text;
    m_launcher.scheduleLauncherTextEdit(LauncherTextEdit::phraseText(card->id, text));
    refreshForm();
}

void LauncherEditorPage::refreshUnsavedAddresses()
{
    // The selected card's own refused address stands under its field instead.
    const QStringList unsaved = LauncherEditorPresentation::unsavedAddresses(
        layout(), m_launcher.refusedLauncherAddresses(), m_selectedCardID);
    m_unsavedAddresses->setText(unsaved.join(u'\n'));
    m_unsavedAddresses->setVisible(!unsaved.isEmpty());
}

void LauncherEditorPage::flushTextEdits()
{
    m_launcher.flushLauncherTextEdits();
}

void LauncherEditorPage::applyNow(
    const std::function<LauncherLayout(const LauncherLayout&)>& change)
{
    m_launcher.flushLauncherTextEdits();
    // Read after the flush: the layout carries the text just stored.
    m_launcher.persistLauncherLayout(change(layout()));
}

void LauncherEditorPage::changeKind(const LauncherCardKind& kind)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    // The kind's own parameters replace whatever was typed, also when the kind stays.
    m_launcher.dropRefusedLauncherAddress(card->id);
    applyNow([&](const LauncherLayout& current) {
        return LauncherEditor::changeKind(card->id, kind, current);
    });
    loadDrafts();
    refresh();
}

void LauncherEditorPage::setColor(LauncherCardColor color)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    applyNow([&](const LauncherLayout& current) {
        return LauncherEditor::setColor(card->id, color, current);
    });
    refresh();
}

void LauncherEditorPage::setSymbol(const QString& symbol)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    applyNow([&](const LauncherLayout& current) {
        return LauncherEditor::setSymbol(card->id, symbol, current);
    });
    refresh();
}

void LauncherEditorPage::setSlot(qint64 slot)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    LauncherCardParams params;
    params.slot = slot;
    applyNow([&](const LauncherLayout& current) {
        return LauncherEditor::setParams(card->id, params, current);
    });
    refresh();
}

void LauncherEditorPage::setPhraseAction(LauncherPhraseAction action)
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    applyNow([&](const LauncherLayout& current) {
        // The text as stored (pending text included): the action never drops it.
        LauncherCardParams params;
        params.text = QString();
        for (const LauncherCard& each : current.cards) {
            if (each.id == card->id) {
                if (each.params && each.params->text)
                    params.text = each.params->text;
                break;
            }
        }
        params.action = action;
        return LauncherEditor::setParams(card->id, params, current);
    });
    refresh();
}

void LauncherEditorPage::deleteCard()
{
    const std::optional<LauncherCard> card = selectedCard();
    if (!card)
        return;
    // The launcher forgets its refused address as the card goes.
    applyNow(
        [&](const LauncherLayout& current) { return LauncherEditor::remove(card->id, current); });
    clearSelection();
}

void LauncherEditorPage::chooseApplication(const QString& cardID)
{
    if (!m_chooser)
        return;
    const std::optional<QString> chosen = m_chooser(this);
    if (!chosen || chosen->isEmpty())
        return;
    // An absolute path as the file system names it, without a trailing slash.
    const QString path = QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath());
    LauncherCardParams params;
    params.path = path;
    applyNow([&](const LauncherLayout& current) {
        return LauncherEditor::setParams(cardID, params, current);
    });
    refresh();
}

} // namespace vocapel
