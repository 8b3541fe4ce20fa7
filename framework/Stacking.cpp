#include "framework/Stacking.h"

#include "framework/X11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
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
// focus (the window manager may have raised it) or goes.
class DialogWatch : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (!obj->isWindowType() || floating().empty())
            return false;
        const auto* w = static_cast<const QWindow*>(obj);
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Expose:
        case QEvent::FocusIn:
            if (isDialogKind(w))
                restackAll();
            break;
        case QEvent::Hide:
            if (isDialogKind(w))
                restackAll(w);
            break;
        default:
            break;
        }
        return false;
    }
};

void watchDialogs()
{
    static QObject* watch = nullptr;
    if (!watch && QCoreApplication::instance()) {
        watch = new DialogWatch;
        watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
        QObject::connect(watch, &QObject::destroyed, [] { watch = nullptr; });
    }
}

} // namespace

void Raise(const void* key, std::vector<unsigned long> topFirst)
{
    watchDialogs();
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

std::vector<unsigned long> ShownDialogs() { return dialogsExcept(nullptr); }

} // namespace fw::Stacking
