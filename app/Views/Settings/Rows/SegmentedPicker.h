#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace vocapel {

// A row of joined segments of which at most one is selected, tinted in mumoAccentText.
// Choosing a segment only reports it: the owner writes the value and selects again.
class SegmentedPicker final : public QWidget {
    Q_OBJECT

public:
    struct Segment {
        QString title;
        QString value;
    };

    SegmentedPicker(const QList<Segment>& segments, QWidget* parent = nullptr);

    // Selects the segment of `value`; a value of no segment selects none.
    void setSelectedValue(const QString& value);
    // Empty while none is selected.
    QString selectedValue() const;
    QAbstractButton* segmentButton(int index) const { return m_buttons.value(index); }

signals:
    void chosen(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Segment> m_segments;
    QList<QAbstractButton*> m_buttons;
};

} // namespace vocapel
