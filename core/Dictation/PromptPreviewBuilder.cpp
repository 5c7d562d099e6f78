#include "PromptPreviewBuilder.h"

#include "Dictation/PromptBuilder.h"

namespace vocapel {

QString toString(PromptPreviewKind kind)
{
    switch (kind) {
    case PromptPreviewKind::formal:
        return QStringLiteral("formal");
    case PromptPreviewKind::verbatim:
        return QStringLiteral("verbatim");
    case PromptPreviewKind::edit:
        return QStringLiteral("edit");
    }
    return QStringLiteral("formal");
}

QString title(PromptPreviewKind kind)
{
    switch (kind) {
    case PromptPreviewKind::formal:
        return QStringLiteral("音声入力のプロンプト（整形）");
    case PromptPreviewKind::verbatim:
        return QStringLiteral("音声入力のプロンプト（そのまま）");
    case PromptPreviewKind::edit:
        return QStringLiteral("選択編集のプロンプト");
    }
    return {};
}

std::optional<PromptPreviewKind> PromptPreviewKinds::fromString(const QString& raw)
{
    for (PromptPreviewKind kind : allCases) {
        if (toString(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

namespace PromptPreviewBuilder {

const QString& description()
{
    static const QString text = QStringLiteral(
        "実際に送られる内容です。辞書と見本は自動で差し込まれています（編集はカスタム1〜5で）");
    return text;
}

const QString& editPlaceholder()
{
    static const QString text = QStringLiteral("（ここに、選択していた文章が入ります）");
    return text;
}

QString build(
    PromptPreviewKind kind, const QList<DictionaryEntry>& dictionary, const QString& examples)
{
    switch (kind) {
    case PromptPreviewKind::formal:
        break;
    case PromptPreviewKind::verbatim:
        return PromptBuilder::verbatimInstruction() + PromptBuilder::dictionarySection(dictionary);
    case PromptPreviewKind::edit:
        return PromptBuilder::buildEditPrompt(editPlaceholder(), dictionary);
    }
    return PromptBuilder::buildPrompt(dictionary, examples);
}

} // namespace PromptPreviewBuilder

} // namespace vocapel
