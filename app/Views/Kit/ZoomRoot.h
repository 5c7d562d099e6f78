#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vocapel {

class AppState;

// The root of every window's content. It gives the content the base font (13 points
// times the text zoom) and builds it afresh from `factory` whenever the state's UI scale
// changes, so every view reads the new zoom; widget state (hover, typed text, scrolling)
// starts again then.
class ZoomRoot : public QWidget {
    Q_OBJECT

public:
    // `factory` builds the content; the root owns what it returns.
    using Factory = std::function<QWidget*()>;

    ZoomRoot(AppState& state, Factory factory, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

private:
    void build();

    Factory m_factory;
    QPointer<QWidget> m_content;
};

} // namespace vocapel
