#include "ReleaseNotesData.h"

namespace vocapel::ReleaseNotesData {

const QList<ReleaseNote>& all()
{
    static const QList<ReleaseNote> notes{
        {QStringLiteral("1.8.13"), QStringLiteral("2026-11-08"),
            {
                QStringLiteral("アップデートの確認結果を更新ページに表示するようにしました。"),
            }},
        {QStringLiteral("1.8.12"), QStringLiteral("2026-11-06"),
            {
                QStringLiteral("リリースノートのページを追加しました。"),
                QStringLiteral("お使いのバージョンを更新ページで確認できるようにしました。"),
                QStringLiteral(
                    "起動時と1日に1回、新しいバージョンがあるかを自動で確認するようにしました。"),
                QStringLiteral("新しいバージョンがあるときは、フローティングバーの上にお知らせを表"
                               "示するようにしました。"),
                QStringLiteral("インターネットに接続できないときの確認結果のメッセージをわかりやす"
                               "くしました。"),
                QStringLiteral(
                    "更新の確認が20秒たっても終わらないときは、失敗として表示するようにしました。"),
            }},
        {QStringLiteral("1.8.11"), QStringLiteral("2026-10-07"),
            {
                QStringLiteral("設定画面の文字を拡大したときに、一部の項目が切れて表示される問題を"
                               "修正しました。"),
                QStringLiteral("ズームの倍率を次回の起動時にも引き継ぐようにしました。"),
            }},
        {QStringLiteral("1.8.10"), QStringLiteral("2026-10-06"),
            {
                QStringLiteral("設定画面でズームの倍率を変更できるようにしました。"),
                QStringLiteral(
                    "キーボードショートカットで文字の大きさを拡大・縮小できるようにしました。"),
                QStringLiteral("ホーム画面のカードの並びを見直しました。"),
                QStringLiteral("エラー時のパネルにリトライボタンを追加しました。"),
                QStringLiteral("ダークモードで一部の文字が読みにくい問題を修正しました。"),
            }},
        {QStringLiteral("1.8.9"), QStringLiteral("2026-09-27"),
            {
                QStringLiteral(
                    "長い録音を文字起こしすると、まれに結果が途中で切れる問題を修正しました。"),
            }},
        {QStringLiteral("1.8.8"), QStringLiteral("2026-09-27"),
            {
                QStringLiteral("履歴から録音を聞き直せるようにしました。"),
                QStringLiteral("履歴の検索が遅くなることがある問題を修正しました。"),
                QStringLiteral("失敗した録音だけを保持する設定を既定にしました。"),
            }},
        {QStringLiteral("1.8.7"), QStringLiteral("2026-09-24"),
            {
                QStringLiteral("ホットキーを押してから録音が始まるまでの時間を短くしました。"),
            }},
        {QStringLiteral("1.8.6"), QStringLiteral("2026-09-24"),
            {
                QStringLiteral("録音中にマイクを切り替えると録音が止まる問題を修正しました。"),
            }},
        {QStringLiteral("1.8.5"), QStringLiteral("2026-09-20"),
            {
                QStringLiteral(
                    "辞書に登録した語句が文字起こしに反映されないことがある問題を修正しました。"),
            }},
        {QStringLiteral("1.8.4"), QStringLiteral("2026-09-18"),
            {
                QStringLiteral("Gemini の無料枠を使い切ったときの案内をわかりやすくしました。"),
            }},
        {QStringLiteral("1.8.3"), QStringLiteral("2026-09-18"),
            {
                QStringLiteral("利用状況のカードに今月の推定料金を表示するようにしました。"),
                QStringLiteral("API キーが無効なときにエラーパネルが開かないようにしました。"),
            }},
        {QStringLiteral("1.8.2"), QStringLiteral("2026-09-17"),
            {
                QStringLiteral(
                    "エラーが続いたときに、料金プランについての案内を表示するようにしました。"),
                QStringLiteral("エラーパネルを次から表示しない設定を追加しました。"),
            }},
        {QStringLiteral("1.8.1"), QStringLiteral("2026-09-15"),
            {
                QStringLiteral("アプリが異常終了したあとの起動時に、クラッシュレポートを送るか確認"
                               "するようにしました。"),
            }},
        {QStringLiteral("1.8.0"), QStringLiteral("2026-09-14"),
            {
                QStringLiteral("ホーム画面と設定画面からエラーレポートを送れるようにしました。"),
                QStringLiteral(
                    "送信するレポートからホームフォルダーとユーザー名を取り除くようにしました。"),
                QStringLiteral("レポートの送信結果を画面に表示するようにしました。"),
            }},
        {QStringLiteral("1.7.0"), QStringLiteral("2026-09-14"),
            {
                QStringLiteral("テーマを選べるようになりました。"),
                QStringLiteral("テーマに合わせてフローティングバーの左右にステッカーを表示するよう"
                               "にしました。"),
                QStringLiteral("テーマのページで各テーマを見比べられるようにしました。"),
                QStringLiteral(
                    "外観をライト・ダーク・システムに合わせるから選べるようにしました。"),
                QStringLiteral("テーマを使っているときはカードの背景を半透明にしました。"),
            }},
        {QStringLiteral("1.6.2"), QStringLiteral("2026-09-10"),
            {
                QStringLiteral("スクリーンショットの範囲選択をキャンセルしたあとに操作できなくなる"
                               "問題を修正しました。"),
            }},
        {QStringLiteral("1.6.1"), QStringLiteral("2026-09-10"),
            {
                QStringLiteral("スクリーンショットに書き込んだ文字がぼやける問題を修正しました。"),
            }},
        {QStringLiteral("1.6.0"), QStringLiteral("2026-09-10"),
            {
                QStringLiteral("画面の一部を撮影して、文字や矢印を書き込める機能を追加しました。"),
            }},
        {QStringLiteral("1.5.0"), QStringLiteral("2026-09-08"),
            {
                QStringLiteral("ランチャーから音声入力やファイルの文字起こしをすぐに始められるよう"
                               "にしました。"),
            }},
        {QStringLiteral("1.4.9"), QStringLiteral("2026-09-08"),
            {
                QStringLiteral("リアルタイム文字起こしの接続が切れたときに、自動で通常の文字起こし"
                               "に切り替えるようにしました。"),
                QStringLiteral("リアルタイム文字起こしの途中経過をフローティングバーに表示するよう"
                               "にしました。"),
            }},
        {QStringLiteral("1.4.8"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral("リアルタイム文字起こしに対応しました。"),
                QStringLiteral("録音を止めてから結果が貼り付けられるまでの時間を短くしました。"),
                QStringLiteral(
                    "リアルタイム文字起こしを設定画面でオン・オフできるようにしました。"),
            }},
        {QStringLiteral("1.4.7"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral("無音の録音を送信しないようにしました。"),
                QStringLiteral("録音が短すぎるときのメッセージを追加しました。"),
            }},
        {QStringLiteral("1.4.6"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral("録音中はほかのアプリの音を消音できるようにしました。"),
                QStringLiteral("録音の開始と終了の効果音を選べるようにしました。"),
                QStringLiteral("効果音の音量を調整できるようにしました。"),
                QStringLiteral("消音した音が録音後に戻らないことがある問題を修正しました。"),
            }},
        {QStringLiteral("1.4.5"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral("押している間だけ録音する方式を選べるようにしました。"),
            }},
        {QStringLiteral("1.4.4"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral(
                    "ホットキーがほかのアプリと重なっているときに警告を表示するようにしました。"),
            }},
        {QStringLiteral("1.4.3"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral(
                    "ホットキーの設定画面で、押したキーをそのまま登録できるようにしました。"),
            }},
        {QStringLiteral("1.4.2"), QStringLiteral("2026-09-07"),
            {
                QStringLiteral("機能ごとにホットキーを設定できるようにしました。"),
                QStringLiteral("選択中の文章を音声の指示で書き直す機能を追加しました。"),
                QStringLiteral("書き直しの指示を自分で編集できるようにしました。"),
            }},
        {QStringLiteral("1.4.1"), QStringLiteral("2026-09-05"),
            {
                QStringLiteral("ログイン時にアプリを自動で起動する設定を追加しました。"),
            }},
        {QStringLiteral("1.4.0"), QStringLiteral("2026-09-05"),
            {
                QStringLiteral("音声ファイルをドロップして文字起こしできるようにしました。"),
            }},
        {QStringLiteral("1.3.5"), QStringLiteral("2026-09-05"),
            {
                QStringLiteral(
                    "文字起こしに失敗した録音を、履歴からもう一度文字起こしできるようにしました。"),
                QStringLiteral("再文字起こし中は履歴の行に進み具合を表示するようにしました。"),
            }},
        {QStringLiteral("1.3.4"), QStringLiteral("2026-09-05"),
            {
                QStringLiteral("OpenAI の API キーを保存できないことがある問題を修正しました。"),
            }},
        {QStringLiteral("1.3.3"), QStringLiteral("2026-09-04"),
            {
                QStringLiteral("API キーの確認ボタンを追加しました。"),
            }},
        {QStringLiteral("1.3.2"), QStringLiteral("2026-09-04"),
            {
                QStringLiteral("句読点の付け方を選べるようにしました。"),
            }},
        {QStringLiteral("1.3.1"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("OpenAI のモデルで文字起こしできるようにしました。"),
                QStringLiteral("モデルを用途ごとに選べるようにしました。"),
                QStringLiteral("API キーをシステムのキーチェーンに保存するようにしました。"),
                QStringLiteral("ホーム画面を新しくしました。"),
                QStringLiteral(
                    "ホーム画面に今日・今月・これまでの利用状況を表示するようにしました。"),
                QStringLiteral("ホーム画面に直近のエラーを表示するようにしました。"),
                QStringLiteral("履歴のページを新しくしました。"),
                QStringLiteral("履歴を日付ごとにまとめて表示するようにしました。"),
                QStringLiteral("履歴から文章をコピーできるようにしました。"),
                QStringLiteral("履歴の項目を削除できるようにしました。"),
                QStringLiteral("辞書のページを新しくしました。"),
                QStringLiteral("辞書に読みと誤認識の例を登録できるようにしました。"),
                QStringLiteral("辞書の語句を文字起こしの指示に含めるようにしました。"),
                QStringLiteral("設定画面をカードごとに整理しました。"),
                QStringLiteral("設定の変更を保存ボタンで確定するようにしました。"),
                QStringLiteral("保存していない変更があるときにお知らせするようにしました。"),
                QStringLiteral("マイクを設定画面で選べるようにしました。"),
                QStringLiteral(
                    "選んだマイクが見つからないときは既定のマイクを使うようにしました。"),
                QStringLiteral("フローティングバーの位置を画面の端に収まるようにしました。"),
                QStringLiteral("フローティングバーに録音中の音量を表示するようにしました。"),
                QStringLiteral("文字起こしの結果を自動で貼り付けるようにしました。"),
                QStringLiteral("貼り付けられないときはクリップボードにコピーするようにしました。"),
                QStringLiteral("メニューバーのアイコンから主な操作をできるようにしました。"),
                QStringLiteral("全体的に動作を軽くしました。"),
            }},
        {QStringLiteral("1.2.23"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("まれに起動直後に終了する問題を修正しました。"),
                QStringLiteral(
                    "設定ファイルが壊れているときは既定の設定で起動するようにしました。"),
            }},
        {QStringLiteral("1.2.22"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("履歴が多いときに起動が遅くなる問題を修正しました。"),
            }},
        {QStringLiteral("1.2.21"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("文字起こしの結果から余分な空白を取り除くようにしました。"),
                QStringLiteral("「えー」「あのー」などの言いよどみを取り除くようにしました。"),
                QStringLiteral("数字を半角で書くようにしました。"),
                QStringLiteral("英単語の前後に空白を入れないようにしました。"),
                QStringLiteral("文末に句点を付けるかを選べるようにしました。"),
                QStringLiteral("改行の指示に対応しました。"),
            }},
        {QStringLiteral("1.2.20"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("Gemini の応答が空のときのエラーメッセージを追加しました。"),
                QStringLiteral(
                    "サーバーが混み合っているときは少し待ってから再試行するようにしました。"),
            }},
        {QStringLiteral("1.2.19"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("エラーの種類ごとにメッセージを分けました。"),
                QStringLiteral("API キーが無効なときのメッセージを追加しました。"),
                QStringLiteral("利用上限に達したときのメッセージを追加しました。"),
                QStringLiteral("通信がタイムアウトしたときのメッセージを追加しました。"),
                QStringLiteral("エラーメッセージにヒントを添えるようにしました。"),
            }},
        {QStringLiteral("1.2.18"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("フローティングバーにエラーを表示する時間を長くしました。"),
                QStringLiteral("ヒントがあるエラーは8秒間表示するようにしました。"),
                QStringLiteral("エラー表示中にリトライできるようにしました。"),
            }},
        {QStringLiteral("1.2.17"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("録音の保持方法を選べるようにしました。"),
                QStringLiteral("保持した録音を履歴から開けるようにしました。"),
                QStringLiteral("保持した録音は履歴を削除すると一緒に削除するようにしました。"),
                QStringLiteral("保持している録音の容量を設定画面に表示するようにしました。"),
            }},
        {QStringLiteral("1.2.16"), QStringLiteral("2026-09-03"),
            {
                QStringLiteral("録音の形式を変更し、ファイルを小さくしました。"),
            }},
        {QStringLiteral("1.2.15"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral(
                    "ホットキーを押しても録音が始まらないことがある問題を修正しました。"),
                QStringLiteral("録音中にもう一度ホットキーを押すと録音を止めるようにしました。"),
                QStringLiteral("Esc キーで録音を取り消せるようにしました。"),
            }},
        {QStringLiteral("1.2.14"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("アプリを二重に起動しないようにしました。"),
                QStringLiteral(
                    "二重に起動したときは、すでに開いている画面を表示するようにしました。"),
            }},
        {QStringLiteral("1.2.13"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral(
                    "アクセシビリティの許可が必要なときに案内を表示するようにしました。"),
            }},
        {QStringLiteral("1.2.12"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("マイクの許可が必要なときに案内を表示するようにしました。"),
                QStringLiteral("許可の状態を設定画面で確認できるようにしました。"),
                QStringLiteral("設定画面からシステムの設定を開けるようにしました。"),
            }},
        {QStringLiteral("1.2.11"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("履歴に文字起こしにかかった時間を記録するようにしました。"),
                QStringLiteral("履歴に使ったモデルを記録するようにしました。"),
                QStringLiteral("履歴を最大300件まで保存するようにしました。"),
                QStringLiteral("読み込めない履歴の行があっても残りを表示するようにしました。"),
            }},
        {QStringLiteral("1.2.10"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("設定画面の文言を見直しました。"),
                QStringLiteral("ボタンの大きさをそろえました。"),
                QStringLiteral("カードの余白をそろえました。"),
            }},
        {QStringLiteral("1.2.9"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("ダークモードに対応しました。"),
                QStringLiteral("ダークモードでの枠線の色を調整しました。"),
            }},
        {QStringLiteral("1.2.8"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("フローティングバーが別の画面に表示される問題を修正しました。"),
            }},
        {QStringLiteral("1.2.7"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("録音の終了音が鳴らないことがある問題を修正しました。"),
            }},
        {QStringLiteral("1.2.6"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("文字起こし中の表示を追加しました。"),
                QStringLiteral(
                    "文字起こしにかかった時間をフローティングバーに表示するようにしました。"),
            }},
        {QStringLiteral("1.2.5"), QStringLiteral("2026-09-02"),
            {
                QStringLiteral("ホットキーを変更できるようにしました。"),
                QStringLiteral("ホットキーの組み合わせをわかりやすく表示するようにしました。"),
                QStringLiteral("使えないホットキーを選んだときに警告を表示するようにしました。"),
            }},
        {QStringLiteral("1.2.4"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("起動時にメインウインドウを表示するかを選べるようにしました。"),
            }},
        {QStringLiteral("1.2.3"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral(
                    "メインウインドウの大きさを次回の起動時にも引き継ぐようにしました。"),
                QStringLiteral("サイドバーからページを切り替えられるようにしました。"),
            }},
        {QStringLiteral("1.2.2"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral(
                    "貼り付け先のアプリによっては貼り付けに失敗する問題を修正しました。"),
            }},
        {QStringLiteral("1.2.1"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("クリップボードの内容を貼り付けのあとに元に戻すようにしました。"),
            }},
        {QStringLiteral("1.2.0"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("文字起こしの履歴を保存するようにしました。"),
                QStringLiteral("利用状況を記録するようにしました。"),
                QStringLiteral("辞書の機能を追加しました。"),
            }},
        {QStringLiteral("1.1.1"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("API キーを入力するときに前後の空白を取り除くようにしました。"),
            }},
        {QStringLiteral("1.1.0"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("設定画面を追加しました。"),
                QStringLiteral("Gemini のモデルを選べるようにしました。"),
            }},
        {QStringLiteral("1.0.2"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("録音を始めるときのマイクの準備を速くしました。"),
                QStringLiteral("マイクがないときのメッセージを追加しました。"),
                QStringLiteral("録音が長すぎるときは自動で止めるようにしました。"),
                QStringLiteral("メニューバーのアイコンを録音中に変えるようにしました。"),
            }},
        {QStringLiteral("1.0.1"), QStringLiteral("2026-09-01"),
            {
                QStringLiteral("一部の環境で起動できない問題を修正しました。"),
            }},
        {QStringLiteral("1.0.0"), QStringLiteral("2026-08-31"),
            {
                QStringLiteral("最初のリリースです。ホットキーを押して話すと、文字起こしした文章を"
                               "入力中の場所に貼り付けます。"),
            }},
    };
    return notes;
}

} // namespace vocapel::ReleaseNotesData
