#pragma once

#include <QPainter>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vocapel {

class AppState;
class Shell;

// A theme's background: the window colour, and over it the theme's light or dark picture
// (after the appearance it is drawn in) filling the view with its aspect kept, at the theme's
// opacity for that appearance. Only the colour without a picture ("none", a missing file).
// It never takes the mouse.
class ThemeBackgroundView : public QWidget {
    Q_OBJECT

public:
    ThemeBackgroundView(AppState& state, const QString& themeID, QWidget* parent = nullptr);

    QString themeID() const { return m_themeID; }
    void setThemeID(const QString& themeID);

    // Paints the background of `themeID` into `area`: `base` under the picture for `dark`.
    static void paint(QPainter& painter, const QRectF& area, Shell& shell, const QString& themeID,
        bool dark, const QColor& base);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<AppState> m_state;
    QString m_themeID;
};

} // namespace vocapel
