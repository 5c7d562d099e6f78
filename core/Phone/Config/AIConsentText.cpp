#include "AIConsentText.h"

#include "Providers/ProviderWebPages.h"

namespace vocapel::AIConsentText {

using namespace Qt::StringLiterals;

QString title()
{
    return u"AI への送信について"_s;
}

QString lead()
{
    return u"ボカペルは、音声入力と AI 変換のために、次の内容を AI の API に送ります。"
           "送り先は、あなたが設定した API キーの会社です（OpenAI の API キーなら OpenAI の"
           "「OpenAI API」、Gemini の API キーなら Google LLC の「Gemini API」。"
           "キーボードの AI 変換はいつも Gemini API）。"
           "開発者はサーバーを持っておらず、送った内容を受け取ることも見ることもありません。"_s;
}

QString sentTitle()
{
    return u"送られるもの"_s;
}

QStringList sentItems()
{
    return {
        u"音声入力: 録音した音声（あなたが話した内容）"_s,
        u"話して直す（選択編集）: 編集の対象として選んだ文と、あなたが話した指示"_s,
        u"キーボードの AI 変換（設定でオンにしたときだけ）: 入力中の読みと、カーソルの前の文"_s,
        u"どの場合も: 辞書に登録した語と、修正の学習例を含んだ指示文"_s,
    };
}

QString notSentTitle()
{
    return u"送られないもの"_s;
}

QStringList notSentItems()
{
    return {
        u"上に書いた以外の入力内容、連絡先、位置情報、端末や利用者を識別する情報"_s,
        u"API キーはそれぞれの会社への認証にだけ使い、ほかには送りません"_s,
        u"パスワード欄では AI 変換を行いません"_s,
    };
}

QString googleHandlingTitle()
{
    return u"送り先での扱い"_s;
}

QString googleHandling()
{
    return u"送った内容の扱いは、それぞれの API の利用規約（OpenAI API・Gemini API）に従います。"
           "Gemini API の無料枠では、送った内容が Google のサービス改善に使われることがあります。"
           "機密性の高い内容は送らないでください。"_s;
}

QString revokeTitle()
{
    return u"いつでも取り消せます"_s;
}

QString revoke()
{
    return u"設定 → 初期設定 → 「AI への送信」で同意を取り消せます。"
           "取り消すと音声入力・話して直す・AI 変換は使えなくなりますが、"
           "キーボードのかな漢字変換は端末の中だけで動き、そのまま使えます。"_s;
}

QString privacyLink()
{
    return u"プライバシーポリシーを読む"_s;
}

QUrl privacyURL()
{
    return QUrl(u"https://"_s + ProviderWebPages::makerHost() + u"/privacy"_s);
}

QString accept()
{
    return u"同意して使う"_s;
}

QString decline()
{
    return u"今はしない"_s;
}

QString close()
{
    return u"閉じる"_s;
}

QString revokeButton()
{
    return u"同意を取り消す"_s;
}

QString revokeAlertTitle()
{
    return u"AI への送信の同意を取り消しますか？"_s;
}

QString revokeAlertMessage()
{
    return u"音声入力・話して直す・AI 変換が使えなくなります。かな漢字変換はそのまま使えます。"_s;
}

QString revokeConfirm()
{
    return u"取り消す"_s;
}

QString cancel()
{
    return u"やめる"_s;
}

QString homeTitle()
{
    return u"AI への送信にまだ同意していません"_s;
}

QString homeMessage()
{
    return u"設定 → 初期設定 で内容を確認して同意すると、音声入力と AI 変換が使えます"_s;
}

QString sectionTitle()
{
    return u"AI への送信"_s;
}

QString notAccepted()
{
    return u"未同意"_s;
}

QString review()
{
    return u"内容を確認する"_s;
}

QString settingsFooter()
{
    return u"音声入力・話して直す・AI 変換では、あなたの API キーで OpenAI または Google の API "
           "に音声や文を送ります。送る内容はここで確認できます"_s;
}

QString conversionFooter()
{
    return u"AI への送信に同意していないため、AI 変換は動きません（設定 → 初期設定）"_s;
}

} // namespace vocapel::AIConsentText
