#pragma once

#include <QStringList>
#include <QWidget>

namespace vocapel {

// The three-segment control of the appearance: "システムに合わせる", "ライト", "ダーク" for
// "system", "light" and "dark", 310 points wide (wider where its titles need more), the chosen
// segment filled in the accent text colour. A value outside the three shows no segment chosen. It
// only reports a choice (chosen); the owner decides what is shown.
class AppearancePicker : public QWidget {
    Q_OBJECT

public:
    explicit AppearancePicker(QWidget* parent = nullptr);

    static const QStringList& values();
    static const QStringList& titles();

    QString value() const { return m_value; }
    void setValue(const QString& value);
    // The segment at `index` as a person would click it.
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chosen(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width of the titles, each with its segment's padding.
    int titlesWidth() const;

    QString m_value;
};

} // namespace vocapel
