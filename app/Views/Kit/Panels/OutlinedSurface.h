#pragma once

#include "Views/Kit/Panels/ThemedSurface.h"

namespace vocapel {

// A themed surface inside a 1-point mumoBorder outline with 4-point rounded corners: the
// frame of the pages' tables and text boxes.
class OutlinedSurface : public ThemedSurface {
    Q_OBJECT

public:
    explicit OutlinedSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
