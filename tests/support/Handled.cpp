#include "support/Handled.h"

#include "support/Wait.h"
#include "support/X11Input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

namespace testx {

namespace {

// Sends the input, then waits until the program has handled an event that `is` recognises.
bool handled(const std::function<void()>& send, const std::function<bool(QEvent*)>& is, int timeoutMs)
{
    struct Watch : QObject {
        const std::function<bool(QEvent*)>* is = nullptr;
        bool seen = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if ((*is)(e))
                seen = true;
            return false;
        }
    } watch;
    watch.is = &is;
    QCoreApplication::instance()->installEventFilter(&watch);
    send();
    const bool came = waitUntil([&] { return watch.seen; }, timeoutMs);
    QCoreApplication::instance()->removeEventFilter(&watch);
    return came;
}

} // namespace

bool inputHandled(int timeoutMs)
{
    return handled([] { tapKey("F12"); },
                   [](QEvent* e) {
                       return e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12
                           && !static_cast<QKeyEvent*>(e)->isAutoRepeat();
                   },
                   timeoutMs);
}

bool movePointerHandled(int x, int y, int timeoutMs)
{
    const QPoint at(x, y);
    return handled([at] { movePointer(at.x(), at.y()); },
                   [at](QEvent* e) {
                       return e->type() == QEvent::MouseMove
                           && static_cast<QMouseEvent*>(e)->globalPosition().toPoint() == at;
                   },
                   timeoutMs);
}

} // namespace testx
