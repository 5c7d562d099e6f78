#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"

#include <QSignalBlocker>

namespace vocapel {

// ---- Text ----

void ScreenshotEditorModel::updatePendingText(const QString& text, const QUuid& editorID)
{
    if (editorID != m_textEditorID || !m_textOrigin)
        return;
    m_pendingTextValue = text;
    emit changed();
}

void ScreenshotEditorModel::commitText(const QString& text, const QUuid& editorID)
{
    if (editorID != m_textEditorID || !m_textOrigin)
        return;
    m_pendingTextValue = text;
    commitCurrentText(text);
}

void ScreenshotEditorModel::cancelText(const QUuid& editorID)
{
    if (editorID != m_textEditorID)
        return;
    resetText();
    emit changed();
}

void ScreenshotEditorModel::commitCurrentText(const QString& text)
{
    if (m_textOrigin) {
        // Blanks count only for deciding whether anything was typed; the mark keeps them.
        const bool blank = text.trimmed().isEmpty();
        const TextMark* edited = isValidIndex(m_textEditingIndex)
            ? m_document.items[*m_textEditingIndex].as<TextMark>()
            : nullptr;
        if (edited) {
            const qsizetype index = *m_textEditingIndex;
            if (blank) {
                m_document.remove(index);
                m_selectedIndex.reset();
                m_interactionPreview.reset();
            } else {
                m_document.replace(
                    index, TextMark{*m_textOrigin, text, edited->color, edited->size});
                m_selectedIndex = index;
            }
            m_exported = false;
        } else if (!blank) {
            m_document.add(TextMark{*m_textOrigin, text, m_color, 24 * m_imageScale});
            m_selectedIndex = m_document.items.size() - 1;
            m_exported = false;
        }
    }
    resetText();
    emit changed();
}

void ScreenshotEditorModel::commitOpenText()
{
    if (m_textOrigin)
        commitCurrentText(m_pendingTextValue);
}

void ScreenshotEditorModel::commitOpenTextQuietly()
{
    const QSignalBlocker quiet(this);
    commitOpenText();
}

void ScreenshotEditorModel::resetText()
{
    m_textOrigin.reset();
    m_textInitialValue.clear();
    m_pendingTextValue.clear();
    m_textEditingIndex.reset();
}

} // namespace vocapel
