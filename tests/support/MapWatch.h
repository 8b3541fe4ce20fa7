// Watches, from a connection of its own, the windows that come onto the X server's screen: every
// window mapped as a child of the root (a window manager's frame, or a window that bypasses the
// window manager), with its place and size at the moment it was mapped, in the server's order.
#pragma once
#include <QRect>
#include <memory>
#include <vector>

namespace testx {

class MapWatch {
public:
    struct Map {
        unsigned long window = 0;   // the child of the root that was mapped
        unsigned long client = 0;   // the window in it, for a frame; else the window itself
        QRect place;                // of the mapped window, relative to the root
        long long pid = -1;         // the client's process (_NET_WM_PID), -1 when unknown
    };

    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // The maps seen so far, the events that have come read first.
    const std::vector<Map>& maps();

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace testx
