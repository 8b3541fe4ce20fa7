/*
 * Opens an X connection of its own and selects the root window's substructure events, so the
 * server reports every child of the root being created, configured, reparented and mapped. State
 * keeps the last known geometry of each window and which client each frame holds, so that a map
 * event can be recorded with its place and client window. Events are read only when maps() is
 * called, and without a display the list stays empty.
 */
#include "support/MapWatch.h"

#include "support/X11Input.h"

#include <map>
#include <X11/Xlib.h>

namespace testx {

struct MapWatch::State {
    Display* d = nullptr;
    std::map<Window, QRect> places;   // the root's children, as the server last announced them
    std::map<Window, Window> clients; // frame -> the window reparented into it
    std::vector<Map> maps;

    void read()
    {
        const Window root = DefaultRootWindow(d);
        // XPending does not block, so this drains only the events already queued and returns.
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            switch (e.type) {
            case CreateNotify:
                if (e.xcreatewindow.parent == root)
                    places[e.xcreatewindow.window] = QRect(e.xcreatewindow.x, e.xcreatewindow.y,
                                                           e.xcreatewindow.width, e.xcreatewindow.height);
                break;
            case ConfigureNotify:
                places[e.xconfigure.window] = QRect(e.xconfigure.x, e.xconfigure.y, e.xconfigure.width,
                                                    e.xconfigure.height);
                break;
            case ReparentNotify:
                // Only reparenting into a window other than the root is recorded, so a frame can
                // be traced back to the client it holds.
                if (e.xreparent.parent != root)
                    clients[e.xreparent.parent] = e.xreparent.window;
                break;
            case MapNotify: {
                const Window w = e.xmap.window;
                const auto client = clients.find(w);
                Map m;
                m.window = w;
                // A window never seen as a reparent target is its own client, like one that
                // bypasses the window manager.
                m.client = client == clients.end() ? w : client->second;
                // operator[] gives an empty QRect when no geometry was seen for the window.
                m.place = places[w];
                m.pid = windowPid(m.client);
                maps.push_back(m);
                break;
            }
            default:
                break;
            }
        }
    }
};

MapWatch::MapWatch()
    : s_(std::make_unique<State>())
{
    s_->d = XOpenDisplay(nullptr);
    if (!s_->d)
        return;
    XSelectInput(s_->d, DefaultRootWindow(s_->d), SubstructureNotifyMask);
    // The sync makes the event selection take effect before the constructor returns, so maps made
    // afterwards are not missed.
    XSync(s_->d, False);
}

MapWatch::~MapWatch()
{
    if (s_->d)
        XCloseDisplay(s_->d);
}

const std::vector<MapWatch::Map>& MapWatch::maps()
{
    if (s_->d)
        s_->read();
    return s_->maps;
}

} // namespace testx
