// On-screen markers: a TPoint shows a small picture centred on its screen point; a TSegment shows
// the line of one path segment.
#pragma once
#include "magnifier/TPt.h"
#include "plugins/OverlayMBS.h"

#include <cstdint>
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

    void Set(const TPt* p);
    void Set(int32_t x, int32_t y);

    // Places the window by the placement rule: Left = P.X + OffsetX, Top = P.Y + OffsetY.
    void Place();
};

class TSegment : public OverlayMBS {
public:
    using OverlayMBS::OverlayMBS;
};

using TPointPtr = std::shared_ptr<TPoint>;
using TSegmentPtr = std::shared_ptr<TSegment>;
