// Waiting for the X server and the event loop: poll a condition while processing events.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

namespace testx {

inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Waits until the calls and events posted so far have been handled: a call posted now runs after
// them. False when it has not run by the time-out.
inline bool postedEventsHandled(int timeoutMs = 5000)
{
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return waitUntil([&] { return *ran; }, timeoutMs);
}

// Waits until a timer started now with that period has fired. Timers fire in the order in which
// they fall due, however loaded the machine: by then every timer that was due earlier has fired (a
// repeating timer of a shorter period has fired again), so a check made afterwards that such a
// timer did not run would see it if it had. False when it has not fired by the time-out.
inline bool timerOfPeriodFired(int periodMs, int timeoutMs = 10000)
{
    auto fired = std::make_shared<bool>(false);
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [fired, timer] {
        *fired = true;
        timer->deleteLater();
    });
    timer->start(periodMs);
    return waitUntil([&] { return *fired; }, timeoutMs);
}

} // namespace testx
