#include "Hotkeys/HotkeyCaptureKeyFilter.h"

#include "Hotkeys/HotkeyCaptureKeyEvent.h"
#include "Hotkeys/Hotkeys.h"
#include "platform/x11/X11VirtualKeyCodes.h"

#include <QKeyEvent>

namespace vocapel {
namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

HotkeyCaptureKeyFilter::HotkeyCaptureKeyFilter(Hotkeys& hotkeys, QObject* parent)
    : QObject(parent)
    , m_hotkeys(hotkeys)
{
}

bool HotkeyCaptureKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool capturing = !m_hotkeys.isCaptureTapActive() && m_hotkeys.hotkeyCaptureTarget();
    if (type == QEvent::ShortcutOverride) {
        // The check carries no key of the window system to capture with, but the capture
        // takes every key press: claim the key so that no shortcut fires and the press
        // itself arrives.
        if (!capturing || isModifierKey(key->key()))
            return false;
        event->accept();
        return true;
    }
    // Only a modifier's release is a change the capture hears of.
    if (type == QEvent::KeyRelease && !isModifierKey(key->key()))
        return false;

    const Identity identity{type == QEvent::KeyPress, key->key(), key->nativeScanCode(),
        int(key->modifiers()), key->timestamp(), key->isAutoRepeat()};
    // An event the capture let pass comes by again on its way up through the parents.
    if (m_passedOn == identity)
        return false;
    m_passedOn.reset();
    if (!capturing)
        return false;

    if (handle(*key)) {
        event->accept();
        return true;
    }
    m_passedOn = identity;
    return false;
}

bool HotkeyCaptureKeyFilter::handle(const QKeyEvent& event)
{
    if (isModifierKey(event.key())) {
        // Linux has no fn modifier a program can see.
        const bool otherModifiers = event.modifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const auto keyCode = quint16(virtualKeyCodeForKeysym(event.nativeVirtualKey()));
        return m_hotkeys.handleHotkeyCaptureEvent(
            HotkeyCaptureTapEvent::flagsChanged(keyCode, false, otherModifiers));
    }
    return m_hotkeys.handleHotkeyCaptureEvent(
        HotkeyCaptureTapEvent::keyDown(hotkeyCaptureInput(event)));
}

} // namespace vocapel
