// An event filter over every object of the application, made and installed once; the application
// owns it, and a later call after the application has gone and come again installs a new one.
#pragma once
#include <QCoreApplication>
#include <QObject>

namespace fw {

template <class Filter>
void FilterApplicationOnce()
{
    static QObject* filter = nullptr;
    if (!filter && QCoreApplication::instance()) {
        filter = new Filter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        QObject::connect(filter, &QObject::destroyed, [] { filter = nullptr; });
    }
}

} // namespace fw
