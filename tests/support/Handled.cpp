/*
 * Sends input through the X11 helpers and waits until this program has delivered an event that a
 * predicate recognises. An application-wide event filter sees every event before its receiver. The
 * filter is installed before the input is sent and removed only after the wait, so a matching
 * event cannot slip between the two.
 */
#include "support/Handled.h"

#include "support/Wait.h"
#include "support/X11Input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace testx {

namespace {

// Sends the input, then waits until the program has handled an event that `is` recognises (given
// the object that receives it).
bool handled(const std::function<void()>& send, const std::function<bool(QObject*, QEvent*)>& is, int timeoutMs)
{
    struct Watch : QObject {
        const std::function<bool(QObject*, QEvent*)>* is = nullptr;
        bool seen = false;
        // The filter only records a match. Returning false lets every event go on to its receiver
        // unchanged.
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if ((*is)(o, e))
                seen = true;
            return false;
        }
    } watch;
    // The filter keeps a pointer to the caller's predicate, which outlives it because both end
    // with this call.
    watch.is = &is;
    QCoreApplication::instance()->installEventFilter(&watch);
    send();
    // seen is set only from the filter, so it can turn true only while this thread delivers
    // events.
    const bool came = waitUntil([&] { return watch.seen; }, timeoutMs);
    QCoreApplication::instance()->removeEventFilter(&watch);
    return came;
}

} // namespace

bool inputHandled(int timeoutMs)
{
    return handled([] { tapKey("F12"); },
                   [](QObject*, QEvent* e) {
                       // Auto-repeated releases are left out, so only the release of the tap
                       // itself counts.
                       return e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12
                           && !static_cast<QKeyEvent*>(e)->isAutoRepeat();
                   },
                   timeoutMs);
}

bool movePointerHandled(int x, int y, int timeoutMs)
{
    const QPoint at(x, y);
    return handled([at] { movePointer(at.x(), at.y()); },
                   [at](QObject*, QEvent* e) {
                       // The event's global position, rounded to whole pixels, must equal the
                       // target exactly, so a move that passes through other points on its way
                       // there does not count.
                       return e->type() == QEvent::MouseMove
                           && static_cast<QMouseEvent*>(e)->globalPosition().toPoint() == at;
                   },
                   timeoutMs);
}

bool movePointerHandled(int x, int y, const QWidget& by, int timeoutMs)
{
    const QPoint at(x, y);
    // The receiver is compared by identity with the widget's window object. Moves that the same
    // window passes on to its child widgets therefore do not match.
    const QWindow* window = by.windowHandle();
    return handled([at] { movePointer(at.x(), at.y()); },
                   [at, window](QObject* o, QEvent* e) {
                       return o == window && e->type() == QEvent::MouseMove
                           && static_cast<QMouseEvent*>(e)->globalPosition().toPoint() == at;
                   },
                   timeoutMs);
}

} // namespace testx
