#pragma once

#include <QWidget>

namespace vocapel {

// The launcher's mark: three columns and two rows of filled rounded squares in the
// accent text colour, sized by the widget's font, centred in an 18-point frame (the
// frame grows when a large zoom needs more).
class LauncherGridSymbol : public QWidget {
    Q_OBJECT

public:
    explicit LauncherGridSymbol(const QFont& font, QWidget* parent = nullptr);

    // The drawn grid's size.
    QSizeF symbolSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
