#include "Launch/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vocapel::ToolkitTranslations {

bool install(QCoreApplication& app, const QString& directory)
{
    const QString from
        = directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
    bool any = false;
    // qtbase holds the dialogs and widgets; qtmultimedia the device messages.
    for (const char* module : {"qtbase", "qtmultimedia"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QLatin1String(module) + QLatin1String("_ja"), from)
            && QCoreApplication::installTranslator(translator)) {
            any = true;
        } else {
            delete translator;
        }
    }
    return any;
}

} // namespace vocapel::ToolkitTranslations
