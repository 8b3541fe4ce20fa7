// The measuring commands: zoom, grow and shrink, origin, extremity, path point, colour copy,
// offset reset and reticle.
#include "app/App.h"
#include "framework/Color.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "magnifier/MW.h"
#include "magnifier/ModLoupe.h"

#include <algorithm>
#include <cmath>

namespace {

// The next capture tick draws anew.
void RedrawRequest(MW& w) { w.OldActualCursorPositionX = -1; }

void Zoom(int32_t n)
{
    MW& w = MW::Instance();
    w.ZoomFactor = n;
    w.ZoomVal = n;
    w.UpdateMenus();
    RedrawRequest(w);
}

// Grows (or shrinks) the main window's height by the fourth root of 2, within its limits; the
// window lays itself out again for the new height before the assignment returns. A window grown
// past the screen's edge moves left or up, as little as needed, to stay whole on the screen.
void Resize(bool grow)
{
    MW& w = MW::Instance();
    const double r = std::sqrt(std::sqrt(2.0));
    const double h = w.Height();
    const double n = fw::toInt32(grow ? h * r : h / r);
    const double height = grow ? std::min(double(w.MaxHeight), n) : std::max(double(w.MinHeight), n);
    w.setHeight(fw::toInt32(height));
    if (grow)
        w.KeepInside(fw::Screen::AvailableRect(), QMargins());
    RedrawRequest(w);
}

// Sets the origin (marker 0) or the extremity (marker 1) at the shifted pointer, unless the other
// marker, once set, is at that very point.
void SetMarker(int k)
{
    MW& w = MW::Instance();
    const QPoint mouse = fw::System::MousePosition();
    const int32_t x = mouse.x() + w.MouseOffsetX;
    const int32_t y = mouse.y() + w.MouseOffsetY;
    if (k == 0) {
        w.OrigineX = x;
        w.OrigineY = y;
    } else {
        w.ExtremityX = x;
        w.ExtremityY = y;
    }
    const int other = 1 - k;
    const bool otherSet = other == 0 ? ModLoupe::HasOrigin : ModLoupe::HasExtremity;
    if (otherSet) {
        const TPt& p = fw::deref(fw::deref(ModLoupe::Point.at(other), "no marker").P, "marker without a point");
        if (x == p.X && y == p.Y) {
            fw::MsgBox(k == 0 ? ModLoupe::StrShouldBe1 : ModLoupe::StrShouldBe2);
            return;
        }
    }
    TPoint& marker = fw::deref(ModLoupe::Point.at(k), "no marker");
    marker.Set(x, y);
    marker.UpdateShow();
    marker.Place();
    RedrawRequest(w);
    (k == 0 ? ModLoupe::HasOrigin : ModLoupe::HasExtremity) = true;
    fw::Beep();
}

} // namespace

void App::_Menu1_Action() { Zoom(1); }
void App::_Menu2_Action() { Zoom(2); }
void App::_Menu4_Action() { Zoom(4); }
void App::_Menu8_Action() { Zoom(8); }
void App::_ZoomGrow_Action() { Resize(true); }
void App::_ZoomShrink_Action() { Resize(false); }
void App::_MenuFixeOrg_Action() { SetMarker(0); }
void App::_MenuFixeExtremity_Action() { SetMarker(1); }

// The colour under the reticle goes to the clipboard as text: "hFF,h80,h00" in hexadecimal,
// "255,128,  0" in decimal. With another notation code the text area keeps (and copies) what it holds.
void App::_MenuCopyColor_Action()
{
    MW& w = MW::Instance();
    const fw::Color c = w.LocalColor;
    fw::TextArea* area = w.MyTextArea();
    if (ModLoupe::ColorCode == 0 || ModLoupe::ColorCode == 1) {
        auto f = ModLoupe::ColorCode == 0 ? &MW::StrH : &MW::StrD;
        area->setText(f(fw::red(c)) + QLatin1Char(',') + f(fw::green(c)) + QLatin1Char(',') + f(fw::blue(c)));
    }
    area->setSelStart(0);
    area->setSelLength(int(area->Text().size()));
    area->copy();
    fw::Beep();
}

void App::_MenuUndoShift_Action()
{
    MW& w = MW::Instance();
    w.MouseOffsetX = 0;
    w.MouseOffsetY = 0;
    RedrawRequest(w);
    w.update();
}

// Appends a path point at the shifted pointer; from the second point on, a segment joins it to
// the previous one. The path grows only once the new marker is made.
void App::_MenuAddPoint_Action()
{
    MW& w = MW::Instance();
    const int32_t n = ModLoupe::UBound(ModLoupe::AStep) + 1;
    ModLoupe::NbrStep = n;
    auto marker = TPoint::Make(ModLoupe::PointPicture, n);
    const QPoint mouse = fw::System::MousePosition();
    marker->Set(mouse.x() + w.MouseOffsetX, mouse.y() + w.MouseOffsetY);
    marker->Place();
    ModLoupe::AStep.push_back(marker);
    marker->UpdateShow();
    fw::Beep();
    if (n > 0)
        ModLoupe::UpdateSegment(n - 1, n - 1, n);
    ModLoupe::NbrStep = n + 1;
}

void App::_MenuReticuleOnOff_Action()
{
    ModLoupe::ReticuleOn = !ModLoupe::ReticuleOn;
    RedrawRequest(MW::Instance());
}
