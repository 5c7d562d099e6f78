#pragma once

#include <QWidget>

namespace vocapel {

// A widget with the surface colour behind its children: opaque, or at the theme's
// surface opacity while a theme picture shows behind it (MumoEnvironment::themeActive).
class ThemedSurface : public QWidget {
    Q_OBJECT

public:
    explicit ThemedSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
