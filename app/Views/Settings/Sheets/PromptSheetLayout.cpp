#include "Views/Settings/Sheets/PromptSheetLayout.h"

#include "Views/Kit/Panels/OutlinedSurface.h"
#include "Views/Kit/Text/MumoText.h"

#include <QVBoxLayout>

namespace vocapel::PromptSheetLayout {

QVBoxLayout* column(QWidget* sheet)
{
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    return layout;
}

MumoText* title(const QString& text, QWidget* sheet)
{
    MumoText* title = MumoText::make(text, 20, sheet, nullptr, QFont::Bold);
    title->setObjectName(QStringLiteral("sheetTitle"));
    return title;
}

QWidget* outlined(QWidget* text, int padding, QWidget* sheet)
{
    auto* frame = new OutlinedSurface(sheet);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(padding, padding, padding, padding);
    text->setParent(frame);
    inside->addWidget(text);
    return frame;
}

} // namespace vocapel::PromptSheetLayout
