// Lets the X server, the window manager and the event loop catch up before a measure.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}
