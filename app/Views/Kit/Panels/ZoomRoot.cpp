#include "Views/Kit/Panels/ZoomRoot.h"

#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QVBoxLayout>

namespace vocapel {

ZoomRoot::ZoomRoot(AppState& state, Factory factory, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_factory(std::move(factory))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    build();
    // The shell publishes the scale only when it changes, so setting the same zoom again
    // rebuilds nothing.
    connect(&state.shell(), &Shell::uiScaleChanged, this, &ZoomRoot::build);
}

void ZoomRoot::build()
{
    if (m_content) {
        // The change may come from a click inside the old content (the zoom buttons), so
        // it goes once that event is over.
        m_content->hide();
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    MumoEnvironment::setFontScale(*this, m_state.shell().uiScale());
    setFont(MumoFont::scaled(*this, 13));
    m_content = m_factory ? m_factory(this) : nullptr;
    if (m_content)
        layout()->addWidget(m_content);
}

} // namespace vocapel
