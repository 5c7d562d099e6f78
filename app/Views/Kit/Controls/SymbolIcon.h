#pragma once

#include <QString>
#include <QWidget>

namespace vocapel {

class MumoColorToken;

// A symbol of SymbolImages standing alone: `points` high times the zoom, in a colour token.
class SymbolIcon final : public QWidget {
    Q_OBJECT

public:
    // `color` must live for the whole run (the tokens of Color do).
    SymbolIcon(
        const QString& name, double points, const MumoColorToken& color, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double drawnPoints() const;

    QString m_name;
    double m_points;
    const MumoColorToken& m_color;
};

} // namespace vocapel
