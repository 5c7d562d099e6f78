#pragma once

#include "Shell/Screenshot/Annotation/Annotation.h"

#include <QList>
#include <QSizeF>

namespace vocapel {

// The marks of one captured image with their undo and redo history. Each history entry
// is the whole list as it was, most recent last; neither stack is limited. The document
// only records history: the editor moves lists between `items` and the stacks.
struct AnnotationDocument {
    // Pixel size of the captured image, set once when the editor opens.
    QSizeF imageSize;
    // In drawing order: the last is drawn on top and hit first.
    QList<Annotation> items;
    QList<QList<Annotation>> undoStack;
    QList<QList<Annotation>> redoStack;

    // Each change below records the previous list as one undo entry and clears redo.
    void add(const Annotation& annotation);
    // An index outside the list changes nothing, history included.
    void replace(qsizetype index, const Annotation& annotation);
    void remove(qsizetype index);

    bool operator==(const AnnotationDocument& other) const;

private:
    void recordUndo();
};

} // namespace vocapel
