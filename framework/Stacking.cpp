#include "framework/Stacking.h"

#include "framework/X11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace fw::Stacking {

namespace {

struct Floating {
    const void* key;
    std::vector<unsigned long> topFirst;
};

// The floating windows, the lowest first.
std::vector<Floating>& floating()
{
    static std::vector<Floating> list;
    return list;
}

bool isDialogKind(const QWindow* w)
{
    return w->isTopLevel() && (w->modality() != Qt::NonModal || w->type() == Qt::Dialog || w->type() == Qt::Sheet);
}

std::vector<unsigned long> dialogsExcept(const QWindow* leaving)
{
    std::vector<unsigned long> ids;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w != leaving && w->isVisible() && w->handle() && isDialogKind(w))
            ids.push_back(w->winId());
    return ids;
}

void restackAll(const QWindow* leaving = nullptr)
{
    std::vector<unsigned long> topFirst;
    for (auto it = floating().rbegin(); it != floating().rend(); ++it)
        topFirst.insert(topFirst.end(), it->topFirst.begin(), it->topFirst.end());
    x11::stackTogether(topFirst, dialogsExcept(leaving));
}

// Puts the floating windows back in their place whenever a dialog comes, is drawn, takes the
// focus (the window manager may have raised it) or goes; keeps modal dialogs from being minimised
// or maximised, and brings back one that a window manager minimised all the same.
class DialogWatch : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (!obj->isWindowType())
            return false;
        auto* w = static_cast<QWindow*>(obj);
        if (!isDialogKind(w))
            return false;
        switch (e->type()) {
        case QEvent::Show:
            if (w->modality() != Qt::NonModal)
                x11::setDialogFunctions(w->winId(), w->minimumSize() != w->maximumSize(),
                                        !(w->flags() & Qt::CustomizeWindowHint)
                                            || (w->flags() & Qt::WindowCloseButtonHint));
            restack();
            break;
        case QEvent::Expose:
        case QEvent::FocusIn:
            restack();
            break;
        case QEvent::Hide:
            restack(w);
            break;
        case QEvent::WindowStateChange:
            if (w->modality() != Qt::NonModal && (w->windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized)))
                QTimer::singleShot(0, w, [w] {
                    w->showNormal();
                    w->requestActivate();
                });
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void restack(const QWindow* leaving = nullptr)
    {
        if (!floating().empty())
            restackAll(leaving);
    }
};

} // namespace

void WatchDialogs()
{
    static QObject* watch = nullptr;
    if (!watch && QCoreApplication::instance()) {
        watch = new DialogWatch;
        watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
        QObject::connect(watch, &QObject::destroyed, [] { watch = nullptr; });
    }
}

void Raise(const void* key, std::vector<unsigned long> topFirst)
{
    WatchDialogs();
    auto& list = floating();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Floating& f) { return f.key == key; }), list.end());
    list.push_back({ key, std::move(topFirst) });
    x11::stackTogether(list.back().topFirst, dialogsExcept(nullptr));
}

void Forget(const void* key)
{
    auto& list = floating();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Floating& f) { return f.key == key; }), list.end());
}

} // namespace fw::Stacking
