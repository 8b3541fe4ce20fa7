#include "framework/Stacking.h"

#include "framework/ApplicationFilter.h"
#include "framework/X11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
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

// Set on the windows left out, or on the widgets whose windows they are.
constexpr const char* kLeftOut = "fwStackingLeftOut";

// A window of the program that stays above the floating windows while it is shown (it has a
// native window: the question makes none).
bool staysAbove(QWindow* w)
{
    if (!w->isTopLevel() || !w->handle() || w->property(kLeftOut).toBool())
        return false;
    const QWidget* widget = QWidget::find(w->winId());
    return !(widget && widget->property(kLeftOut).toBool());
}

// The shown windows that stay above the floating windows; a minimised one is not on the screen.
std::vector<unsigned long> windowsAboveExcept(const QWindow* leaving)
{
    std::vector<unsigned long> ids;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w != leaving && w->isVisible() && !(w->windowStates() & Qt::WindowMinimized) && staysAbove(w))
            ids.push_back(w->winId());
    return ids;
}

void restackAll(const QWindow* leaving = nullptr)
{
    std::vector<unsigned long> topFirst;
    for (auto it = floating().rbegin(); it != floating().rend(); ++it)
        topFirst.insert(topFirst.end(), it->topFirst.begin(), it->topFirst.end());
    x11::stackTogether(topFirst, windowsAboveExcept(leaving));
}

// Puts the floating windows back in their place whenever a window that stays above them comes,
// is drawn, takes the focus (the window manager may have raised it), is minimised or restored, or
// goes; keeps modal dialogs from being minimised or maximised, and brings back one that a window
// manager minimised all the same.
class WindowWatch : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (!obj->isWindowType())
            return false;
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Expose:
        case QEvent::FocusIn:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            break;
        default:
            return false;
        }
        auto* w = static_cast<QWindow*>(obj);
        if (!staysAbove(w))
            return false;
        switch (e->type()) {
        case QEvent::Show:
            if (w->modality() != Qt::NonModal)
                x11::setDialogFunctions(w->winId(), w->minimumSize() != w->maximumSize(),
                                        !(w->flags() & Qt::CustomizeWindowHint)
                                            || (w->flags() & Qt::WindowCloseButtonHint));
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
            restack();
            break;
        default:
            restack();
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

void WatchWindows() { FilterApplicationOnce<WindowWatch>(); }

void LeaveOut(QObject* window)
{
    if (window)
        window->setProperty(kLeftOut, true);
}

void Raise(const void* key, std::vector<unsigned long> topFirst)
{
    WatchWindows();
    auto& list = floating();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Floating& f) { return f.key == key; }), list.end());
    list.push_back({ key, std::move(topFirst) });
    x11::stackTogether(list.back().topFirst, windowsAboveExcept(nullptr));
}

void Forget(const void* key)
{
    auto& list = floating();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Floating& f) { return f.key == key; }), list.end());
}

} // namespace fw::Stacking
