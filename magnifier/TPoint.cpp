#include "magnifier/TPoint.h"

#include "framework/Exceptions.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "magnifier/MW.h"
#include "magnifier/ModLoupe.h"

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

bool TPoint::Event_MouseDown(int, int, int)
{
    const TPt& p = fw::deref(P, "marker without a point");
    const MW& w = MW::Instance();
    const QPoint mouse = fw::System::MousePosition();
    DragX = mouse.x() + w.MouseOffsetX - p.X;
    DragY = mouse.y() + w.MouseOffsetY - p.Y;
    RefreshNeighbourSegments();
    return false;
}

bool TPoint::Event_MouseDragged(int, int, int)
{
    TPt& p = fw::deref(P, "marker without a point");
    const MW& w = MW::Instance();
    const QPoint mouse = fw::System::MousePosition();
    p.X = mouse.x() + w.MouseOffsetX - DragX;
    p.Y = mouse.y() + w.MouseOffsetY - DragY;
    Place();
    RefreshNeighbourSegments();
    return true;
}

void TPoint::RefreshNeighbourSegments()
{
    const int32_t i = Index;
    if (i > 0)
        ModLoupe::UpdateSegment(i - 1, i - 1, i);
    if (i <= ModLoupe::UBound(ModLoupe::Segment))
        ModLoupe::UpdateSegment(i, i, i + 1);
}

std::shared_ptr<TPoint> TPoint::Make(const fw::PicturePtr& pict, int32_t index)
{
    fw::Picture& pic = fw::deref(pict, "no marker picture");
    auto marker = std::make_shared<TPoint>(0, 0, pic.Width(), pic.Height(), false, true);
    marker->Pict = pict;
    marker->Mask = pic.Mask(true);
    marker->OffsetX = fw::toInt32(-(pic.Width() / 2.0));
    marker->OffsetY = fw::toInt32(-(pic.Height() / 2.0));
    marker->Index = index;
    return marker;
}
