#include "Views/Kit/Text/DrawnTextAccessibility.h"

#include "Views/Kit/Text/MumoText.h"
#include "Views/Kit/Text/WrappingTextBlock.h"

#include <QAccessibleWidget>

namespace vocapel::DrawnTextAccessibility {

namespace {

// The text the widget paints; null for widgets that are not drawn texts.
QString drawnText(const QObject* object)
{
    if (const auto* text = qobject_cast<const MumoText*>(object))
        return text->text();
    if (const auto* block = dynamic_cast<const WrappingTextBlock*>(object))
        return block->text();
    return {};
}

bool isDrawnText(const QObject* object)
{
    return qobject_cast<const MumoText*>(object) || dynamic_cast<const WrappingTextBlock*>(object);
}

class DrawnTextInterface : public QAccessibleWidget {
public:
    explicit DrawnTextInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString given = widget()->accessibleName();
        return given.isEmpty() ? drawnText(widget()) : given;
    }
};

QAccessibleInterface* drawnTextFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || !isDrawnText(object))
        return nullptr;
    return new DrawnTextInterface(static_cast<QWidget*>(object));
}

} // namespace

void ensureInstalled()
{
    static const bool installed = [] {
        QAccessible::installFactory(&drawnTextFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vocapel::DrawnTextAccessibility
