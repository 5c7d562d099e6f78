#include "platform/x11/X11PrimarySelection.h"

#include "platform/x11/X11Connection.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace vocapel::X11PrimarySelection {

namespace {

// The most read at once (4 MB). Owners hand large selections over in several transfers
// (INCR), which nobody selects for a voice edit; those read as no text.
constexpr long maxLongs = 1 << 20;

// Waits for the owner's answer to a conversion into `requestor`. Other events of the
// connection stay queued for whoever reads them.
bool waitForNotify(Display* display, Window requestor, QDeadlineTimer deadline, XEvent& event)
{
    for (;;) {
        if (XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event))
            return true;
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        ::poll(&descriptor, 1, int(remaining));
    }
}

std::optional<QString> takeText(Display* display, Window requestor, Atom property, Atom utf8)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<QString> text;
    if (XGetWindowProperty(display, requestor, property, 0, maxLongs, True, AnyPropertyType, &type,
            &format, &count, &after, &data)
            == Success
        && format == 8 && after == 0 && data) {
        const auto* bytes = reinterpret_cast<const char*>(data);
        if (type == utf8)
            text = QString::fromUtf8(bytes, qsizetype(count));
        else if (type == XA_STRING)
            text = QString::fromLatin1(bytes, qsizetype(count));
    }
    if (data)
        XFree(data);
    return text;
}

} // namespace

std::optional<QString> read(X11Connection& connection, int timeoutMs)
{
    // Asking over our own connection while this thread blocks would leave our own
    // application's owner unable to answer; Qt has the text at hand.
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (clipboard && clipboard->ownsSelection())
        return clipboard->text(QClipboard::Selection);

    auto* display = static_cast<Display*>(connection.handle());
    const QDeadlineTimer deadline(timeoutMs);
    X11Connection::ErrorTrap trap(connection);
    if (XGetSelectionOwner(display, XA_PRIMARY) == None)
        return std::nullopt;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "VOCAPEL_SELECTION", False);
    XSetWindowAttributes attributes{};
    const Window requestor = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0,
        InputOnly, CopyFromParent, 0, &attributes);

    std::optional<QString> text;
    // Older owners only offer Latin-1 STRING.
    for (Atom target : {utf8, Atom(XA_STRING)}) {
        XConvertSelection(display, XA_PRIMARY, target, property, requestor, CurrentTime);
        XFlush(display);
        XEvent event;
        if (!waitForNotify(display, requestor, deadline, event))
            break;
        if (event.xselection.property == None)
            continue;
        text = takeText(display, requestor, property, utf8);
        break;
    }
    XDestroyWindow(display, requestor);
    if (!trap.sync())
        return std::nullopt;
    return text;
}

void write(const QString& text)
{
    if (!qGuiApp)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

} // namespace vocapel::X11PrimarySelection
