#pragma once

#include <QWidget>

namespace vocapel {

// The main window's release-notes page: the title, then one card per release, newest
// first, the newest marked "最新". It reads only the compiled-in table and the zoom it is
// built at.
class ReleaseNotesPage : public QWidget {
    Q_OBJECT

public:
    explicit ReleaseNotesPage(QWidget* parent = nullptr);
};

} // namespace vocapel
