// test-labels: x11
#include "platform/x11/X11PrimarySelection.h"
#include "platform/x11/X11Connection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

using namespace vocapel;

namespace {

enum class Answer { utf8, latin1Only, never };

// Another program owning PRIMARY, answering from a thread of its own so that it can
// answer while the reader blocks the main thread.
class PrimaryOwner {
public:
    PrimaryOwner(QByteArray text, Answer answer)
        : m_text(std::move(text))
        , m_answer(answer)
        , m_display(XOpenDisplay(nullptr))
    {
        if (::pipe(m_wake) != 0)
            throw std::runtime_error("pipe");
        m_window
            = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_display, XA_PRIMARY, m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { run(); });
    }

    ~PrimaryOwner()
    {
        m_stop = true;
        (void)::write(m_wake[1], "x", 1);
        m_thread.join();
        XCloseDisplay(m_display);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

    int requests() const { return m_requests; }

private:
    void run()
    {
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        while (!m_stop) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest)
                    answer(event.xselectionrequest, utf8);
            }
            pollfd descriptors[]
                = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            ::poll(descriptors, 2, -1);
        }
    }

    void answer(const XSelectionRequestEvent& request, Atom utf8)
    {
        ++m_requests;
        if (m_answer == Answer::never)
            return;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        const bool offered
            = request.target == XA_STRING || (request.target == utf8 && m_answer == Answer::utf8);
        if (offered) {
            XChangeProperty(m_display, request.requestor, request.property, request.target, 8,
                PropModeReplace, reinterpret_cast<const unsigned char*>(m_text.constData()),
                int(m_text.size()));
            reply.property = request.property;
        }
        XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_display);
    }

    QByteArray m_text;
    Answer m_answer;
    Display* m_display;
    Window m_window = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_requests = 0;
    std::thread m_thread;
};

void disownPrimary()
{
    auto connection = X11Connection::open();
    auto* display = static_cast<Display*>(connection->handle());
    // Only the owner's own release counts, so take it first.
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XA_PRIMARY, window, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, None, CurrentTime);
    XDestroyWindow(display, window);
    XSync(display, False);
}

std::string shown(const std::optional<QString>& text)
{
    return text ? text->toStdString() : std::string("<none>");
}

TEST(PrimarySelectionRead, ReturnsWhatTheOwnerHandsOver)
{
    struct Case {
        const char* what;
        QByteArray ownerText;
        Answer answer;
        const char* expected;
    };
    const Case cases[] = {
        {"an owner that speaks UTF-8", "選択された文字列", Answer::utf8, "選択された文字列"},
        {"an owner with Latin-1 only", "caf\xe9", Answer::latin1Only, "café"},
        {"an owner that never answers", "無視", Answer::never, "<none>"},
    };
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrimaryOwner owner(c.ownerText, c.answer);

        EXPECT_EQ(shown(X11PrimarySelection::read(*connection, 200)), c.expected);
        EXPECT_GE(owner.requests(), 1);
    }
}

TEST(PrimarySelectionRead, NoOwnerGivesNoText)
{
    disownPrimary();
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection);

    EXPECT_EQ(shown(X11PrimarySelection::read(*connection, 200)), "<none>");
}

TEST(PrimarySelectionRead, ThisProgramsOwnSelectionIsReadWithoutWaitingForItself)
{
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection);
    X11PrimarySelection::write(QStringLiteral("自分の選択"));
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsSelection());

    EXPECT_EQ(shown(X11PrimarySelection::read(*connection, 5000)), "自分の選択");
}

} // namespace
