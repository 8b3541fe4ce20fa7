#include "magnifier/TPoint.h"

#include "framework/Exceptions.h"

void TPoint::Set(const TPt* p)
{
    const TPt& src = fw::deref(p, "TPoint.Set: no point");
    if (!P)
        P = std::make_shared<TPt>();
    P->Set(&src);
}

void TPoint::Set(int32_t x, int32_t y)
{
    if (!P)
        P = std::make_shared<TPt>();
    P->Set(x, y);
}

void TPoint::Place()
{
    const TPt& p = fw::deref(P, "marker without a point");
    setLeft(p.X + OffsetX);
    setTop(p.Y + OffsetY);
}
