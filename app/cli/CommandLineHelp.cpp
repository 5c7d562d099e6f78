#include "CommandLineHelp.h"

#include "CommandLineProbes.h"

#include <QSet>

namespace vocapel::CommandLineHelp {

namespace {

// The modes' options that take the next element as their value.
const QSet<QString>& modeOptionsWithValue()
{
    static const QSet<QString> options{QStringLiteral("--file"), QStringLiteral("--live-probe"),
        QStringLiteral("--mode"), QStringLiteral("--rounds")};
    return options;
}

const QSet<QString>& modeFlags()
{
    static const QSet<QString> flags{QStringLiteral("--quota-probe"), QStringLiteral("--no-vocab")};
    return flags;
}

// The toolkit's own options, which it also takes with two dashes; the desktop run hands
// them on.
const QSet<QString>& toolkitOptionsWithValue()
{
    static const QSet<QString> options{QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("display"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("session"), QStringLiteral("name"),
        QStringLiteral("title")};
    return options;
}

const QSet<QString>& toolkitFlags()
{
    static const QSet<QString> flags{QStringLiteral("reverse"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("widgetcount")};
    return flags;
}

// The first argument that looks like an option and is none of the known ones.
std::optional<QString> firstUnknownOption(const QStringList& arguments)
{
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (modeOptionsWithValue().contains(argument)) {
            ++index;
            continue;
        }
        if (!argument.startsWith(QStringLiteral("--")) || modeFlags().contains(argument))
            continue;
        const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
        if (toolkitOptionsWithValue().contains(name)) {
            if (!argument.contains(QLatin1Char('=')))
                ++index;
            continue;
        }
        if (toolkitFlags().contains(name))
            continue;
        return argument;
    }
    return std::nullopt;
}

} // namespace

std::optional<Answer> answer(const QStringList& arguments, const QString& version)
{
    const QStringList options = arguments.mid(1);
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h")))
        return Answer{usage(), 0};
    if (options.contains(QStringLiteral("--version")))
        return Answer{versionLine(version), 0};
    if (const std::optional<QString> unknown = firstUnknownOption(arguments))
        return Answer{unknownOption(*unknown), 1};
    return std::nullopt;
}

QString usage()
{
    return QStringLiteral(
        "使い方: vocapel [オプション]\n"
        "\n"
        "オプションなしで起動すると、デスクトップのプログラムとして動きます（画面が必要です）。\n"
        "ホットキーで録音し、文字起こしした文章をカーソルの位置に貼り付けます。\n"
        "\n"
        "コマンドラインモード（結果を表示して終了します。画面は要りません）:\n"
        "  vocapel --file <音声ファイル>\n"
        "      音声ファイル（mp3, wav, m4a, ogg, flac）を1つ文字起こしして表示します。\n"
        "  vocapel --live-probe <audio.wav> [--mode SMART|VERBATIM] [--no-vocab]\n"
        "      音声をリアルタイム文字起こしのサービスに流し、届いた内容を時刻つきで表示します。\n"
        "  vocapel --quota-probe [--rounds N]\n"
        "      キーリングの Gemini キーで、利用の上限（レート制限）を測ります。\n"
        "  結果を表示したときは終了ステータス 0、失敗したときは「[エラー]」の行を表示して 1 で"
        "終わります。\n"
        "\n"
        "その他のオプション:\n"
        "  --help, -h   この説明を表示して終了します。\n"
        "  --version    バージョンを表示して終了します。\n"
        "\n"
        "環境変数:\n"
        "  VOCAPEL_GEMINI_ORIGIN       Gemini API のアドレス"
        "（既定: https://generativelanguage.googleapis.com）\n"
        "  VOCAPEL_GEMINI_LIVE_ORIGIN  リアルタイム文字起こしのアドレス"
        "（既定: wss://generativelanguage.googleapis.com）\n"
        "  VOCAPEL_OPENAI_ORIGIN       OpenAI API のアドレス（既定: https://api.openai.com）\n"
        "  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME\n"
        "                              下のフォルダの置き場所を変えます。\n"
        "\n"
        "データの場所:\n"
        "  ~/.local/share/Vocapel/\n"
        "                              設定（config.json）、履歴、辞書、録音、"
        "ログ（vocapel.log）、.env\n"
        "  ~/.config/Vocapel/Vocapel.conf\n"
        "                              アップデートの確認先などの設定\n"
        "  ~/.local/state/Vocapel/DiagnosticReports/\n"
        "                              異常終了したときの記録\n"
        "  API キーはキーリング（Secret Service）に保存されます。");
}

QString versionLine(const QString& version)
{
    return QStringLiteral("Vocapel ") + version;
}

QString unknownOption(const QString& option)
{
    return CommandLineMessages::errorPrefix() + QStringLiteral("不明なオプションです: ") + option
        + QStringLiteral("（使い方は vocapel --help で表示できます）");
}

} // namespace vocapel::CommandLineHelp
