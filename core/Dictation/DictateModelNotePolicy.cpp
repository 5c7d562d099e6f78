#include "DictateModelNotePolicy.h"

#include "Providers/ModelCatalog.h"
#include "Settings/DictateStyle.h"

namespace vocapel::DictateModelNotePolicy {

const QString& transcribeOnly()
{
    static const QString text = QStringLiteral(
        "文字起こし専用のモデルです。話した言葉をそのまま文字にします（えー・あの も残ります。"
        "整形・言い直しの整理はしません。辞書の置換は効きます）");
    return text;
}

const QString& standard()
{
    static const QString text = QStringLiteral(
        "整形＝話し言葉を読みやすい書き言葉に整えます ／ "
        "軽めの整形＝フィラーと「ちょっと」「なんか」のような口ぐせだけ削ります ／ "
        "そのまま＝フィラー（えー・あの）だけ除いて、話した言葉をそのまま文字にします");
    return text;
}

const QString& live()
{
    static const QString text = QStringLiteral(
        "リアルタイム表示中は、見えている文字がそのまま貼り付きます"
        "（言い直しの整理・敬体統一・箇条書き以外の整形はしません。辞書の置換は効きます）");
    return text;
}

QString note(const QString& modelID)
{
    const ModelSelection selected = ModelCatalog::selection(modelID, ModelUse::dictate);
    if (!selected.preset)
        return standard();
    switch (selected.preset->kind) {
    case ModelKind::transcribeLive:
        return live();
    case ModelKind::transcribe:
        return transcribeOnly();
    case ModelKind::prompt:
        break;
    }
    return standard();
}

QString effectiveStyle(const QString& modelID, const QString& configuredStyle)
{
    if (ModelCatalog::isTranscribeOnly(modelID, ModelUse::dictate))
        return toString(DictateStyle::verbatim);
    return configuredStyle;
}

} // namespace vocapel::DictateModelNotePolicy
