#pragma once

#include <QString>

class QCoreApplication;

namespace vocapel {

// Qt's own texts (the buttons of standard dialogs, the file panels, the context menus of
// text fields) in Japanese. The whole interface is Japanese, so these follow it rather
// than the locale the program runs under.
namespace ToolkitTranslations {

// Loads the Japanese translations of Qt's modules from `directory` (by default where Qt
// keeps its translations) into `app`; false when none could be loaded, which leaves Qt's
// texts in English.
bool install(QCoreApplication& app, const QString& directory = {});

} // namespace ToolkitTranslations

} // namespace vocapel
