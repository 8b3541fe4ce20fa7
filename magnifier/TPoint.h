// On-screen markers: a TPoint shows a small picture centred on its screen point and can be dragged
// with the mouse; a TSegment shows the line of one path segment.
#pragma once
#include "magnifier/TPt.h"
#include "plugins/OverlayMBS.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>

class TPoint : public OverlayMBS {
public:
    TPoint(int left, int top, int width, int height, bool windowsNoActivate, bool windowsTopMost)
        : OverlayMBS(left, top, width, height, windowsNoActivate, windowsTopMost)
    {
    }

    int32_t Index = 0;
    // The marked point, made by the first Set.
    TPtPtr P;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t DragX = 0;
    int32_t DragY = 0;

    // What the marker is given by whoever makes it: the offset added to the pointer's position
    // (none: no offset), and what runs after the mouse went down on it and after each drag step
    // (the path rebuilds its segments on either side of the marker).
    std::function<QPoint()> Offset;
    std::function<void(TPoint&)> DragStep;

    // The drag: the mouse went down on the marker, then moves with the button held. Both take
    // the pointer's position from the system (not their arguments) plus the offset, then run
    // DragStep.
    bool Event_MouseDown(int x, int y, int modifiers);
    bool Event_MouseDragged(int x, int y, int modifiers);

    void Set(const TPt* p);
    void Set(int32_t x, int32_t y);

    // Makes a marker the one way every marker is made: a window of the picture's size showing the
    // picture through its mask, centred on its point, at that path index (hidden until shown).
    static std::shared_ptr<TPoint> Make(const fw::PicturePtr& pict, int32_t index);

    // Places the window by the placement rule: Left = P.X + OffsetX, Top = P.Y + OffsetY.
    void Place();

protected:
    bool MouseDown(int x, int y, int modifiers) override { return Event_MouseDown(x, y, modifiers); }
    bool MouseDragged(int x, int y, int modifiers) override { return Event_MouseDragged(x, y, modifiers); }

private:
    // The pointer's position plus the offset.
    QPoint ShiftedPointer() const;
};

// A segment lies in front of the markers it joins and crosses their middles: it takes no mouse, so
// that a press anywhere on a marker grips the marker.
class TSegment : public OverlayMBS {
public:
    TSegment(int left, int top, int width, int height, bool windowsNoActivate, bool windowsTopMost)
        : OverlayMBS(left, top, width, height, windowsNoActivate, windowsTopMost)
    {
        setTakesMouse(false);
    }
};

using TPointPtr = std::shared_ptr<TPoint>;
using TSegmentPtr = std::shared_ptr<TSegment>;
