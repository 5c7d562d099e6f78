#include "Views/FloatingPanelContents.h"

#include <QWidget>

namespace vocapel::FloatingPanelContents {

// The bar's views come with the floating bar itself; until then the panels stay empty.
QWidget* floatingBar(AppState&)
{
    return new QWidget;
}

QWidget* liveTranscript(AppState&)
{
    return new QWidget;
}

} // namespace vocapel::FloatingPanelContents
