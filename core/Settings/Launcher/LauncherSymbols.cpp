#include "LauncherSymbols.h"

#include <QSet>
#include <initializer_list>

namespace vocapel::LauncherSymbols {
namespace {

struct CategoryText {
    const char16_t* name;
    std::initializer_list<const char16_t*> symbols;
};

// In display order.
const CategoryText catalogue[] = {
    {u"音声・文字",
        {u"mic.fill", u"mic.circle.fill", u"waveform", u"waveform.circle.fill", u"text.quote",
            u"text.bubble.fill", u"bubble.left.fill", u"bubble.left.and.bubble.right.fill",
            u"captions.bubble.fill", u"character.cursor.ibeam", u"textformat", u"text.alignleft",
            u"list.bullet", u"list.number", u"text.badge.checkmark", u"keyboard",
            u"speaker.wave.2.fill", u"headphones", u"ear.fill", u"quote.opening"}},
    {u"文書・ファイル",
        {u"doc.fill", u"doc.text.fill", u"doc.text", u"doc.badge.plus", u"doc.on.doc.fill",
            u"doc.richtext.fill", u"doc.plaintext.fill", u"note.text", u"book.fill",
            u"book.closed.fill", u"books.vertical.fill", u"newspaper.fill", u"folder.fill",
            u"folder.badge.plus", u"tray.fill", u"tray.full.fill", u"archivebox.fill", u"paperclip",
            u"clipboard.fill", u"list.clipboard.fill", u"printer.fill", u"scanner.fill"}},
    {u"編集・道具",
        {u"pencil", u"pencil.circle.fill", u"pencil.and.outline", u"highlighter", u"scissors",
            u"eraser.fill", u"paintbrush.fill", u"paintbrush.pointed.fill", u"paintpalette.fill",
            u"wand.and.stars", u"sparkles", u"wrench.and.screwdriver.fill", u"hammer.fill",
            u"screwdriver.fill", u"ruler.fill", u"magnifyingglass", u"slider.horizontal.3",
            u"gearshape.fill", u"gearshape.2.fill", u"lightbulb.fill"}},
    {u"Web・通信",
        {u"globe", u"globe.americas.fill", u"globe.asia.australia.fill", u"safari.fill", u"link",
            u"link.circle.fill", u"network", u"wifi", u"antenna.radiowaves.left.and.right",
            u"envelope.fill", u"envelope.open.fill", u"paperplane.fill", u"phone.fill",
            u"video.fill", u"message.fill", u"at", u"cloud.fill", u"icloud.fill",
            u"arrow.down.circle.fill", u"arrow.up.circle.fill", u"square.and.arrow.up.fill",
            u"square.and.arrow.down.fill"}},
    {u"アプリ・デバイス",
        {u"app.fill", u"app.badge.fill", u"square.grid.2x2.fill", u"square.grid.3x3.fill",
            u"macwindow", u"menubar.rectangle", u"terminal.fill", u"desktopcomputer",
            u"laptopcomputer", u"iphone", u"ipad", u"applewatch", u"display", u"keyboard.fill",
            u"computermouse.fill", u"cpu.fill", u"memorychip.fill", u"externaldrive.fill",
            u"server.rack", u"gamecontroller.fill", u"camera.fill", u"photo.fill",
            u"photo.on.rectangle.angled", u"music.note", u"play.fill", u"pause.fill", u"stop.fill",
            u"record.circle.fill", u"film.fill", u"tv.fill"}},
    {u"時間・予定",
        {u"calendar", u"calendar.badge.plus", u"calendar.badge.clock", u"clock.fill", u"alarm.fill",
            u"timer", u"stopwatch.fill", u"hourglass", u"bell.fill", u"bell.badge.fill",
            u"flag.fill", u"flag.checkered", u"bookmark.fill", u"pin.fill", u"mappin.and.ellipse",
            u"map.fill", u"location.fill", u"checkmark.circle.fill", u"checkmark.seal.fill",
            u"xmark.circle.fill"}},
    {u"人・仕事",
        {u"person.fill", u"person.2.fill", u"person.3.fill", u"person.crop.circle.fill",
            u"person.badge.plus", u"figure.walk", u"figure.run", u"hand.raised.fill",
            u"hand.thumbsup.fill", u"hand.wave.fill", u"briefcase.fill", u"building.2.fill",
            u"building.columns.fill", u"house.fill", u"storefront.fill", u"cart.fill", u"bag.fill",
            u"creditcard.fill", u"banknote.fill", u"yensign.circle.fill", u"dollarsign.circle.fill",
            u"chart.bar.fill", u"chart.pie.fill", u"chart.line.uptrend.xyaxis",
            u"graduationcap.fill", u"stethoscope", u"cross.case.fill", u"pills.fill"}},
    {u"図形・記号",
        {u"star.fill", u"star.circle.fill", u"heart.fill", u"heart.circle.fill", u"bolt.fill",
            u"bolt.circle.fill", u"flame.fill", u"drop.fill", u"leaf.fill", u"tree.fill",
            u"sun.max.fill", u"moon.fill", u"moon.stars.fill", u"cloud.sun.fill", u"snowflake",
            u"sparkle", u"circle.fill", u"square.fill", u"triangle.fill", u"diamond.fill",
            u"hexagon.fill", u"seal.fill", u"shield.fill", u"lock.fill", u"lock.open.fill",
            u"key.fill", u"tag.fill", u"number", u"plus.circle.fill", u"minus.circle.fill",
            u"questionmark.circle.fill", u"exclamationmark.triangle.fill", u"info.circle.fill",
            u"arrow.right.circle.fill", u"arrow.left.circle.fill", u"arrow.clockwise.circle.fill",
            u"arrow.triangle.2.circlepath", u"infinity", u"command", u"option", u"control",
            u"shift", u"escape", u"return", u"delete.left.fill", u"power", u"gift.fill",
            u"trophy.fill", u"crown.fill", u"medal.fill", u"airplane", u"car.fill", u"bus.fill",
            u"tram.fill", u"bicycle", u"fork.knife", u"cup.and.saucer.fill",
            u"takeoutbag.and.cup.and.straw.fill", u"pawprint.fill", u"cat.fill", u"dog.fill",
            u"bird.fill", u"fish.fill", u"tortoise.fill", u"hare.fill"}},
};

struct Tables {
    QList<LauncherSymbolCategory> categories;
    QStringList all;
    QSet<QString> known;
};

const Tables& tables()
{
    // A function-local static: built once, on first use, safely across threads.
    static const Tables built = [] {
        Tables t;
        for (const CategoryText& category : catalogue) {
            LauncherSymbolCategory entry{QString::fromUtf16(category.name), {}};
            for (const char16_t* symbol : category.symbols)
                entry.symbols.append(QString::fromUtf16(symbol));
            t.all.append(entry.symbols);
            t.categories.append(std::move(entry));
        }
        t.known = QSet<QString>(t.all.cbegin(), t.all.cend());
        return t;
    }();
    return built;
}

} // namespace

const QList<LauncherSymbolCategory>& categories()
{
    return tables().categories;
}

const QStringList& all()
{
    return tables().all;
}

bool isKnown(QStringView symbol)
{
    return tables().known.contains(symbol.toString());
}

QString placeholder()
{
    return QStringLiteral("questionmark.square.dashed");
}

} // namespace vocapel::LauncherSymbols
