#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace vocapel {

// The program's own client connection to an X server (not Qt's). The X11 backends share
// one: a keyboard grab belongs to the connection that made it, so whoever must release
// the hotkeys' grab before posting keys has to talk over the connection that holds it.
// Main thread only.
class X11Connection {
public:
    // Connects to `displayName` (for example ":1"); empty means the display Qt runs on,
    // else $DISPLAY. Null when no server accepts the connection.
    static std::unique_ptr<X11Connection> open(const QString& displayName = {});

    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // The Xlib display. Opaque here so that headers stay free of Xlib; only the X11
    // sources cast it back.
    void* handle() const { return m_display; }
    // Whether the server offers the extension, for example "XTEST".
    bool hasExtension(const char* name) const;
    // Sends the requests still buffered.
    void flush();

    // A round trip reads the events that arrived before its reply into Xlib's queue,
    // where the socket's read notification no longer sees them. Whoever reads events on
    // this connection installs a hook to handle them; it runs at the end of every error
    // trap and whenever a round trip is announced. Empty removes it.
    void setEventsQueuedHook(std::function<void()> hook) { m_eventsQueued = std::move(hook); }
    // Runs the hook after a round trip made outside an error trap.
    void eventsMayBeQueued()
    {
        if (m_eventsQueued)
            m_eventsQueued();
    }

    // Whoever grabs the whole keyboard on this connection learns here that another user
    // of the connection has released it (to post keys). Empty removes the hook.
    void setKeyboardReleasedHook(std::function<void()> hook)
    {
        m_keyboardReleased = std::move(hook);
    }
    void keyboardReleased()
    {
        if (m_keyboardReleased)
            m_keyboardReleased();
    }

    // While it lives, X errors of this connection are recorded here instead of reaching
    // Xlib's default handler, which would end the process. Traps nest; errors of other
    // connections go to whatever handler was installed before.
    class ErrorTrap {
    public:
        explicit ErrorTrap(X11Connection& connection);
        ~ErrorTrap();
        ErrorTrap(const ErrorTrap&) = delete;
        ErrorTrap& operator=(const ErrorTrap&) = delete;

        // Waits until the server has handled every request made so far; true when none
        // of the requests made inside this trap failed.
        bool sync();
        // The X error code of the first failed request, 0 when none failed.
        int firstErrorCode() const { return m_firstErrorCode; }

    private:
        friend struct X11ErrorDispatch;
        X11Connection& m_connection;
        ErrorTrap* m_outer;
        int m_firstErrorCode = 0;
    };

private:
    explicit X11Connection(void* display);
    void* m_display;
    std::function<void()> m_eventsQueued;
    std::function<void()> m_keyboardReleased;
};

} // namespace vocapel
