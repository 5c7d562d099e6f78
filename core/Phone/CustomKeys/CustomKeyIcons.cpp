#include "Phone/CustomKeys/CustomKeyIcons.h"

using namespace Qt::StringLiterals;

namespace vocapel::CustomKeyIcons {

const QStringList& presets()
{
    static const QStringList names{u"delete.left"_s, u"delete.right"_s, u"arrow.uturn.backward"_s,
        u"arrow.uturn.forward"_s, u"scissors"_s, u"doc.on.clipboard"_s, u"doc.on.doc"_s,
        u"textformat"_s, u"text.badge.minus"_s, u"text.cursor"_s, u"character.cursor.ibeam"_s,
        u"return"_s, u"exclamationmark"_s, u"questionmark"_s, u"quote.opening"_s,
        u"quote.closing"_s, u"number"_s, u"at"_s, u"percent"_s, u"plus"_s, u"minus"_s, u"equal"_s,
        u"slash.circle"_s, u"asterisk"_s, u"arrow.left"_s, u"arrow.right"_s, u"arrow.up"_s,
        u"arrow.down"_s, u"arrow.left.and.right"_s, u"arrow.up.and.down"_s,
        u"arrow.turn.down.left"_s, u"chevron.left"_s, u"chevron.right"_s, u"face.smiling"_s,
        u"heart"_s, u"star"_s, u"hand.thumbsup"_s, u"sparkles"_s, u"sun.max"_s, u"moon"_s,
        u"flame"_s, u"bolt"_s, u"house"_s, u"car"_s, u"cart"_s, u"phone"_s, u"envelope"_s,
        u"calendar"_s, u"clock"_s, u"map"_s, u"fork.knife"_s, u"cup.and.saucer"_s, u"briefcase"_s,
        u"doc.text"_s, u"folder"_s, u"paperclip"_s, u"checkmark.circle"_s, u"flag"_s, u"bell"_s,
        u"tag"_s, u"vocapel"_s, u"book.fill"_s, u"mic"_s};
    return names;
}

QString systemName(const QString& stored)
{
    return stored == u"slash" ? u"slash.circle"_s : stored;
}

} // namespace vocapel::CustomKeyIcons
