#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vocapel {

class AppState;

// The root of every window's content. It carries the shell's text zoom for everything
// inside it (MumoEnvironment::fontScale), gives the content the base font (13 points times
// the zoom) and builds it afresh from `factory` whenever the zoom changes, so every view
// reads the new one; widget state (hover, typed text, scrolling) starts again then.
class ZoomRoot : public QWidget {
    Q_OBJECT

public:
    // `factory` builds the content inside `parent` (the root), so that its fonts take the
    // root's zoom while they are built; the root owns what it returns.
    using Factory = std::function<QWidget*(QWidget* parent)>;

    ZoomRoot(AppState& state, Factory factory, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

private:
    void build();

    AppState& m_state;
    Factory m_factory;
    QPointer<QWidget> m_content;
};

} // namespace vocapel
