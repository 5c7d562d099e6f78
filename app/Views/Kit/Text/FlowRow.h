#pragma once

#include <QLayout>
#include <QList>
#include <QSet>

namespace vocapel {

// A row of items side by side, each vertically centred in its line (or at its top or bottom
// where its alignment says so), that goes on in a further line where the width offered runs
// out: at a large text zoom a settings row breaks instead of pushing the page wider than the
// window.
class FlowRow final : public QLayout {
    Q_OBJECT

public:
    explicit FlowRow(QWidget* parent = nullptr, int spacing = 6);
    ~FlowRow() override;

    void addItem(QLayoutItem* item) override;
    // An item that takes the rest of its line, narrower than it prefers where need be, as
    // long as its minimum width fits there (a key's controls beside the row's label, whose
    // note wraps); otherwise it takes the whole of a further line. The items after it share
    // its line where they fit beside its minimum width, and go on in a further line where
    // they do not.
    void addFillingWidget(QWidget* widget);
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    int spacing() const override { return m_spacing; }
    // The space between two lines; the spacing between items unless set.
    void setLineSpacing(int spacing);

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only measures unless `place`); the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    QSet<const QLayoutItem*> m_filling;
    int m_spacing;
    int m_lineSpacing;
};

} // namespace vocapel
