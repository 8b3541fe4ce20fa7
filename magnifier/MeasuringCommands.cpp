/*
 * Each command works on the main window singleton and the ModLoupe measuring state, then asks the
 * magnifier to redraw at its next tick. The marker, colour and path commands confirm with a beep.
 * Markers land at the pointer plus the window's arrow-key shift (MouseOffsetX, MouseOffsetY),
 * which UndoShift sets back to zero.
 */
#include "magnifier/MeasuringCommands.h"

#include "framework/Color.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "magnifier/ColorHelpers.h"
#include "magnifier/MW.h"
#include "magnifier/ModLoupe.h"

#include <algorithm>
#include <cmath>

namespace MeasuringCommands {

void Zoom(int32_t n)
{
    MW& w = MW::Instance();
    w.ZoomFactor = n;
    w.ZoomVal = n;
    w.UpdateMenus();
    w.RequestRedraw();
}

void Resize(bool grow)
{
    MW& w = MW::Instance();
    // Each step multiplies or divides the height by about 1.189, so two grows give about √2. For
    // example, 400 becomes about 475.7, which is made an integer before the limit is applied.
    const double r = std::sqrt(std::sqrt(2.0));
    const double h = w.Height();
    const double n = fw::toInt32(grow ? h * r : h / r);
    // Only the bound that lies in the direction of the change is checked: MaxHeight when growing,
    // MinHeight when shrinking.
    const double height = grow ? std::min(double(w.MaxHeight), n) : std::max(double(w.MinHeight), n);
    w.setHeight(fw::toInt32(height));
    // Grown past the screen's edge, the window moves left or up, as little as needed.
    if (grow)
        w.KeepInside(fw::Screen::AvailableRect(), QMargins());
    w.RequestRedraw();
}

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
    // The other marker: 1 for the origin, 0 for the extremity.
    const int other = 1 - k;
    const bool otherSet = other == 0 ? ModLoupe::HasOrigin : ModLoupe::HasExtremity;
    if (otherSet) {
        const TPt& p = fw::deref(fw::deref(ModLoupe::Point.at(other), "no marker").P, "marker without a point");
        // If the other marker already sits on this very point, a message is shown and the marker,
        // its window and its flag are left untouched.
        if (x == p.X && y == p.Y) {
            fw::MsgBox(k == 0 ? ModLoupe::StrShouldBe1 : ModLoupe::StrShouldBe2);
            return;
        }
    }
    TPoint& marker = fw::deref(ModLoupe::Point.at(k), "no marker");
    marker.Set(x, y);
    marker.UpdateShow();
    marker.Place();
    w.RequestRedraw();
    (k == 0 ? ModLoupe::HasOrigin : ModLoupe::HasExtremity) = true;
    fw::Beep();
}

void CopyColor()
{
    MW& w = MW::Instance();
    const fw::Color c = w.LocalColor;
    fw::TextArea* area = w.MyTextArea();
    // Only codes 0 and 1 write new text. Any other code leaves the text area as it is.
    if (ModLoupe::ColorCode == 0 || ModLoupe::ColorCode == 1) {
        auto f = ModLoupe::ColorCode == 0 ? &DuzudBasic::StrH : &DuzudBasic::StrD;
        area->setText(f(fw::red(c)) + QLatin1Char(',') + f(fw::green(c)) + QLatin1Char(',') + f(fw::blue(c)));
    }
    // Selecting the whole text makes copy() put all of it on the clipboard.
    area->setSelStart(0);
    area->setSelLength(int(area->Text().size()));
    area->copy();
    fw::Beep();
}

void UndoShift()
{
    MW& w = MW::Instance();
    w.MouseOffsetX = 0;
    w.MouseOffsetY = 0;
    w.RequestRedraw();
    w.update();
}

void AddPoint()
{
    MW& w = MW::Instance();
    // The new marker's index is the current path size, so it is 0 on an empty path.
    const int32_t n = ModLoupe::UBound(ModLoupe::AStep) + 1;
    ModLoupe::NbrStep = n;
    auto marker = ModLoupe::NewMarker(ModLoupe::PointPicture, n);
    const QPoint mouse = fw::System::MousePosition();
    marker->Set(mouse.x() + w.MouseOffsetX, mouse.y() + w.MouseOffsetY);
    marker->Place();
    ModLoupe::AStep.push_back(marker);
    marker->UpdateShow();
    fw::Beep();
    // The first point has no predecessor. For example, the third point (n = 2) draws segment 1,
    // from point 1 to point 2.
    if (n > 0)
        ModLoupe::UpdateSegment(n - 1, n - 1, n);
    // NbrStep counts the new point only after the marker is in AStep.
    ModLoupe::NbrStep = n + 1;
}

void ReticuleOnOff()
{
    ModLoupe::ReticuleOn = !ModLoupe::ReticuleOn;
    MW::Instance().RequestRedraw();
}

} // namespace MeasuringCommands
