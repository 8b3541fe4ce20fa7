#include "support/WindowManagerAnswered.h"

#include "framework/X11.h"
#include "support/Wait.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace testx {

namespace {

Display* qtDisplay()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The window manager's answer to a question about an unmapped window of the test's own: the frame
// that it would give it. It answers events in the order it gets them, and the question goes through
// Qt's connection, so the answer comes after it has handled every request that Qt's connection made
// before. (A test that makes such questions go unanswered makes this fail.)
bool askedAndAnswered(Display* d, int timeoutMs)
{
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    int left = 0, top = 0, right = 0, bottom = 0;
    const bool answered = fw::x11::requestFrameExtents(probe, left, top, right, bottom, timeoutMs);
    XDestroyWindow(d, probe);
    XFlush(d);
    return answered;
}

// Sees the property notice of the mark on the window as Qt handles its events, in their order.
class MarkSeen : public QAbstractNativeEventFilter {
public:
    MarkSeen(unsigned long window, unsigned long mark) : window_(window), mark_(mark) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
            if (p->window == window_ && p->atom == mark_)
                seen = true;
        }
        return false;
    }
    bool seen = false;

private:
    unsigned long window_;
    unsigned long mark_;
};

} // namespace

bool windowManagerAnswered(const QWidget& window, int timeoutMs)
{
    Display* d = qtDisplay();
    if (!d || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    QElapsedTimer waited;
    waited.start();
    if (!askedAndAnswered(d, timeoutMs))
        return false;
    // The notices that the window manager sent before its answer are on their way to Qt ahead of
    // the mark; once Qt has handled the mark, one more turn delivers what it made of them.
    const Atom mark = XInternAtom(d, "_VITRASCOPE_TEST_MARK", False);
    MarkSeen filter(window.winId(), mark);
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    const unsigned char value = 1;
    XChangeProperty(d, Window(window.winId()), mark, XA_CARDINAL, 8, PropModeReplace, &value, 1);
    XFlush(d);
    const int left = int(qMax<qint64>(0, timeoutMs - waited.elapsed()));
    const bool seen = waitUntil([&] { return filter.seen; }, left);
    QCoreApplication::instance()->removeNativeEventFilter(&filter);
    XDeleteProperty(d, Window(window.winId()), mark);
    XFlush(d);
    return seen && postedEventsHandled(left);
}

} // namespace testx
