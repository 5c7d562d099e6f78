#include "Shell/Screenshot/Annotation/AnnotationDocument.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

Annotation fill(double x)
{
    return FillMark{QRectF(x, 0, 10, 10), AnnotationColor::blue};
}

// A document with items and both stacks in use.
AnnotationDocument busyDocument()
{
    AnnotationDocument document;
    document.imageSize = QSizeF(200, 100);
    document.add(fill(1));
    document.add(fill(2));
    document.add(fill(3));
    document.redoStack = {{fill(9)}};
    return document;
}

TEST(AnnotationDocumentTest, EachAddRecordsTheWholePreviousList)
{
    AnnotationDocument document;
    document.add(fill(1));
    document.add(fill(2));
    document.add(fill(3));
    ASSERT_EQ(document.undoStack.size(), 3);
    EXPECT_EQ(document.undoStack[0], QList<Annotation>{});
    EXPECT_EQ(document.undoStack[1], QList<Annotation>{fill(1)});
    EXPECT_EQ(document.undoStack[2], (QList<Annotation>{fill(1), fill(2)}));
    EXPECT_EQ(document.items, (QList<Annotation>{fill(1), fill(2), fill(3)}));
}

TEST(AnnotationDocumentTest, ChangesClearRedo)
{
    for (const auto& change : std::initializer_list<std::function<void(AnnotationDocument&)>>{
             [](AnnotationDocument& d) { d.add(fill(4)); },
             [](AnnotationDocument& d) { d.replace(0, fill(4)); },
             [](AnnotationDocument& d) { d.remove(0); }}) {
        AnnotationDocument document = busyDocument();
        const QList<Annotation> before = document.items;
        change(document);
        EXPECT_TRUE(document.redoStack.isEmpty());
        ASSERT_EQ(document.undoStack.size(), 4);
        EXPECT_EQ(document.undoStack.last(), before);
    }
}

TEST(AnnotationDocumentTest, ReplaceAndRemoveAtAnIndex)
{
    AnnotationDocument document = busyDocument();
    document.replace(1, fill(7));
    EXPECT_EQ(document.items, (QList<Annotation>{fill(1), fill(7), fill(3)}));
    document.remove(0);
    EXPECT_EQ(document.items, (QList<Annotation>{fill(7), fill(3)}));
    EXPECT_EQ(document.undoStack.last(), (QList<Annotation>{fill(1), fill(7), fill(3)}));
}

TEST(AnnotationDocumentTest, AnIndexOutsideTheListChangesNothing)
{
    for (const qsizetype index : {qsizetype(-1), qsizetype(3), qsizetype(100)}) {
        AnnotationDocument document = busyDocument();
        const AnnotationDocument before = document;
        document.replace(index, fill(5));
        EXPECT_TRUE(document == before) << "replace at " << index;
        document.remove(index);
        EXPECT_TRUE(document == before) << "remove at " << index;
        EXPECT_EQ(document.redoStack.size(), 1);
        EXPECT_EQ(document.undoStack.size(), 3);
    }
}

TEST(AnnotationDocumentTest, DocumentsAreEqualWhenAllFourFieldsAre)
{
    const AnnotationDocument document = busyDocument();
    AnnotationDocument other = document;
    EXPECT_TRUE(other == document);
    other.imageSize = QSizeF(200, 101);
    EXPECT_FALSE(other == document);
    other = document;
    other.redoStack.clear();
    EXPECT_FALSE(other == document);
    other = document;
    other.undoStack.removeFirst();
    EXPECT_FALSE(other == document);
}

} // namespace
