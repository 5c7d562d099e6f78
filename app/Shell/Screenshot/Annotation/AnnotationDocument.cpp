#include "Shell/Screenshot/Annotation/AnnotationDocument.h"

namespace vocapel {

void AnnotationDocument::recordUndo()
{
    undoStack.append(items);
    redoStack.clear();
}

void AnnotationDocument::add(const Annotation& annotation)
{
    recordUndo();
    items.append(annotation);
}

void AnnotationDocument::replace(qsizetype index, const Annotation& annotation)
{
    if (index < 0 || index >= items.size())
        return;
    recordUndo();
    items[index] = annotation;
}

void AnnotationDocument::remove(qsizetype index)
{
    if (index < 0 || index >= items.size())
        return;
    recordUndo();
    items.removeAt(index);
}

bool AnnotationDocument::operator==(const AnnotationDocument& other) const
{
    // The size is set from whole pixels, so exact comparison is the right one here too.
    return imageSize.width() == other.imageSize.width()
        && imageSize.height() == other.imageSize.height() && items == other.items
        && undoStack == other.undoStack && redoStack == other.redoStack;
}

} // namespace vocapel
