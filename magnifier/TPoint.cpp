/*
 * TPoint keeps its screen point in a shared TPt, which the first Set creates. Place turns that
 * point into the window's position using offsets. Make sets those offsets to minus half the
 * picture, so the picture is centred on the point. A drag records the grip in MouseDown and keeps
 * it constant in MouseDragged, so the point follows the pointer without jumping.
 */
#include "magnifier/TPoint.h"

#include "framework/Exceptions.h"
#include "framework/Numbers.h"
#include "framework/System.h"

void TPoint::Set(const TPt* p)
{
    const TPt& src = fw::deref(p, "TPoint.Set: no point");
    // Later calls write into the same TPt, so references taken to P's point stay valid.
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

QPoint TPoint::ShiftedPointer() const
{
    return fw::System::MousePosition() + (Offset ? Offset() : QPoint());
}

bool TPoint::Event_MouseDown(int, int, int)
{
    const TPt& p = fw::deref(P, "marker without a point");
    const QPoint pointer = ShiftedPointer();
    // This is the grip: the distance from the point to the shifted pointer at the moment of the
    // press.
    DragX = pointer.x() - p.X;
    DragY = pointer.y() - p.Y;
    if (DragStep)
        DragStep(*this);
    return false;
}

bool TPoint::Event_MouseDragged(int, int, int)
{
    TPt& p = fw::deref(P, "marker without a point");
    const QPoint pointer = ShiftedPointer();
    // Subtracting the grip moves the point exactly as far as the pointer moved.
    p.X = pointer.x() - DragX;
    p.Y = pointer.y() - DragY;
    Place();
    if (DragStep)
        DragStep(*this);
    return true;
}

std::shared_ptr<TPoint> TPoint::Make(const fw::PicturePtr& pict, int32_t index)
{
    fw::Picture& pic = fw::deref(pict, "no marker picture");
    auto marker = std::make_shared<TPoint>(0, 0, pic.Width(), pic.Height(), false, true);
    marker->Pict = pict;
    marker->Mask = pic.Mask(true);
    // For a picture 10 units wide, OffsetX is −5, so the window's left edge is at X − 5.
    marker->OffsetX = fw::toInt32(-(pic.Width() / 2.0));
    marker->OffsetY = fw::toInt32(-(pic.Height() / 2.0));
    marker->Index = index;
    return marker;
}
