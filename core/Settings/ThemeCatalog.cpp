#include "ThemeCatalog.h"

namespace vocapel::ThemeCatalog {
namespace {

ThemeDefinition character(const char16_t* id, const char16_t* name)
{
    return {QString::fromUtf16(id), QString::fromUtf16(name), 0.15, 0.2};
}

} // namespace

QString defaultID()
{
    return QStringLiteral("paw");
}

QString noneID()
{
    return QStringLiteral("none");
}

const QList<ThemeDefinition>& all()
{
    static const QList<ThemeDefinition> themes{
        {QStringLiteral("paw"), QStringLiteral("にくきゅう（標準）"), 0.35, 0.2},
        {QStringLiteral("none"), QStringLiteral("なし"), 0.0, 0.0},
        character(u"pomuri", u"ぽむり"),
        character(u"tobiwan", u"とびわん"),
        character(u"nupikaz", u"ぬぴかーず"),
        character(u"zerahoppo", u"ゼラ&ホッポ"),
        character(u"quimeva", u"クィ&メヴァ"),
        character(u"dovrupka", u"ドヴ&ルプカ"),
        character(u"petogorune", u"ペト&ゴルネ"),
        character(u"spinomo", u"スピ&ノモ"),
        character(u"yapuruku", u"ヤプ&ルク"),
        character(u"nubokyaro", u"ヌボ&キャロ"),
        character(u"wafujemu", u"ワフ&ジェム"),
        character(u"poteru", u"ぽてる博士"),
        character(u"purumochipi", u"ぷるも&ちぴか"),
        character(u"poyori", u"ぽよりん"),
    };
    return themes;
}

QString normalized(QStringView id)
{
    for (const ThemeDefinition& theme : all()) {
        if (theme.id == id)
            return theme.id;
    }
    return defaultID();
}

const ThemeDefinition& definition(QStringView id)
{
    const QString wanted = normalized(id);
    for (const ThemeDefinition& theme : all()) {
        if (theme.id == wanted)
            return theme;
    }
    return all().front();
}

} // namespace vocapel::ThemeCatalog
