// MW, the main window: its tick (capture, magnified drawing, colour sample and status text).
#include "magnifier/MW.h"

#include "framework/System.h"
#include "magnifier/CaptureGeometry.h"
#include "magnifier/ColorHelpers.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/MagnifiedView.h"
#include "magnifier/ModLoupe.h"
#include "plugins/ScreenshotRectMBS.h"

namespace {
// The part of the screen that the view shows: the main screen's available area, where it lies.
ScreenLimits MainScreenLimits()
{
    const QRect a = fw::Screen::AvailableRect();
    return ScreenLimits{ a.left(), a.top(), a.left() + a.width(), a.top() + a.height() };
}
} // namespace

void MW::Timer1_Action()
{
    RequestRedraw();
    GetPicture();
}

void MW::GetPicture()
{
    try {
        fw::Canvas* cnvs = Cnvs();
        if (!cnvs->Backdrop) {
            cnvs->Backdrop = std::make_shared<fw::Picture>(cnvs->width(), cnvs->height(), fw::Screen::Depth());
            return;
        }
        // Nobody sees a hidden or minimised window: the screen is not captured meanwhile.
        if (!isVisible() || isMinimized())
            return;

        // The pointer and the arrow keys are asked in one exchange with the display. Meanwhile the
        // screen is captured where the pointer was at the last tick, with the offset as it is now:
        // the pointer rarely moves between two ticks.
        fw::System::Glance glance;
        const bool wasShown = shown_.valid;
        shown_.valid = false;
        const int32_t W = cnvs->width(), H = cnvs->height();
        const ScreenLimits limits = MainScreenLimits();
        QRect changed;
        std::optional<CaptureRect> held;  // what the capture picture holds now
        if (lastMouse_) {
            const CaptureRect guess = CaptureRectangle(lastMouse_->x() + MouseOffsetX, lastMouse_->y() + MouseOffsetY,
                                                       W, H, ZoomFactor, DuzudBasic::Ratio, limits);
            if (Capture(guess, &changed))
                held = guess;
        }

        const QPoint mouse = glance.MousePosition();
        lastMouse_ = mouse;
        const int32_t ax = mouse.x() + MouseOffsetX;
        const int32_t ay = mouse.y() + MouseOffsetY;
        ActualCursorPositionX = ax;
        ActualCursorPositionY = ay;
        if (ax == OldActualCursorPositionX && ay == OldActualCursorPositiony) {
            update();
            ReadArrowKeys(glance);
            return;
        }
        OldActualCursorPositionX = ax;
        OldActualCursorPositiony = ay;

        // A view partly or wholly beyond the screen's edges is no failure: grey there.
        const CaptureRect r = CaptureRectangle(ax, ay, W, H, ZoomFactor, DuzudBasic::Ratio, limits);
        // Captured again where the pointer went; what changed since the last tick is then unknown.
        bool changesKnown = true;
        if (held != r) {
            changesKnown = !held;
            changed = QRect();
            Capture(r, &changed);
        }
        captured_ = r;
        SetLocalColor(SampledColor(ax, ay));

        // Drawn anew: all of the view when anything but the screen's pixels changed, else the
        // blocks of the pixels that changed, else nothing.
        const bool sameView = wasShown && changesKnown && shown_.backdrop.lock() == cnvs->Backdrop
            && shown_.rect == r && shown_.zoom == ZoomFactor && shown_.reticle == ModLoupe::ReticuleOn
            && (!ModLoupe::ReticuleOn || shown_.reticleColor == NewReticleColor);
        const QRect area = sameView ? MagnifiedView::CanvasArea(r, ZoomFactor, changed, cnvs->size()) : cnvs->rect();
        if (!area.isEmpty())
            DrawView(*cnvs, area);
        shown_ = Shown{ true, cnvs->Backdrop, r, ZoomFactor, ModLoupe::ReticuleOn, NewReticleColor };
        if (ModLoupe::ReticuleOn)
            ZoomVal = ZoomFactor;

        // The status text and the swatch are repainted when they change.
        const Status status{ mouse.x(), mouse.y(), ZoomVal, MouseOffsetX, MouseOffsetY, LocalColor };
        fw::Label* label = LabelData();
        if (status != statusShown_ || label->Text() != statusText_) {
            statusText_ = StatusText(status.mx, status.my, status.zoomVal, status.dx, status.dy, status.colour);
            statusShown_ = status;
            if (label->Text() != statusText_)
                label->setText(statusText_);
        }
        if (swatchShown_ != ReticleColor) {
            swatchShown_ = ReticleColor;
            LocalCnvs()->Invalidate();
        }
        ReadArrowKeys(glance);
    } catch (...) {
        // A failed tick stops the magnifier quietly; moving the window starts it again.
        Timer1()->setEnabled(false);
    }
}

bool MW::Capture(const CaptureRect& r, QRect* changed)
{
    if (r.capW <= 0 || r.capH <= 0)
        return false;
    if (!capturePicture_)
        capturePicture_ = std::make_shared<fw::Picture>(0, 0);
    if (!ScreenshotRectInto(*capturePicture_, r.left, r.top, r.capW, r.capH, changed))
        throw fw::NilObjectException("the screen capture gave no picture");
    return true;
}

void MW::DrawView(fw::Canvas& cnvs, const QRect& area)
{
    fw::Picture& backdrop = *cnvs.Backdrop;
    const bool inView = captured_.capW > 0 && captured_.capH > 0;
    MagnifiedView::DrawCapture(backdrop, inView ? capturePicture_.get() : nullptr, captured_, ZoomFactor, area);
    if (ModLoupe::ReticuleOn) {
        reticle_.prepare(cnvs.width(), cnvs.height(), ZoomFactor);
        reticle_.draw(backdrop, NewReticleColor, area);
    }
    cnvs.update(area);
}

void MW::GetLocalColor()
{
    const QPoint mouse = fw::System::MousePosition();
    fw::PicturePtr pic = ScreenshotRectMBS(mouse.x() + MouseOffsetX, mouse.y() + MouseOffsetY, 1, 1);
    SetLocalColor(fw::deref(pic, "the colour sample gave no picture").pixel(0, 0));
}

fw::Color MW::SampledColor(int32_t x, int32_t y) const
{
    // The tick's capture holds the point whenever it is on the screen in view; elsewhere one pixel
    // is asked of the screen (black beyond the screen's edges).
    const CaptureRect& r = captured_;
    QPoint p(-1, -1);
    if (capturePicture_ && r.capW > 0 && r.capH > 0 && x >= r.left && y >= r.top)
        p = ScreenshotPixelOf(r.left, r.top, x, y);
    if (p.x() >= 0 && p.y() >= 0 && p.x() < capturePicture_->Width() && p.y() < capturePicture_->Height())
        return capturePicture_->pixel(p.x(), p.y());
    return fw::deref(ScreenshotRectMBS(x, y, 1, 1), "the colour sample gave no picture").pixel(0, 0);
}

void MW::SetLocalColor(fw::Color c)
{
    LocalColor = c;
    ReticleColor = DuzudBasic::OppositeColor(LocalColor);
    NewReticleColor = DuzudBasic::InverseColor(LocalColor);
}

void MW::ReadArrowKeys(fw::System::Glance& glance)
{
    using namespace fw::Keyboard;
    const uint32_t held = glance.KeysDown({ KeyLeft, KeyRight, KeyDown, KeyUp });
    if (held & 1u)
        MouseOffsetX -= 1;
    if (held & 2u)
        MouseOffsetX += 1;
    if (held & 4u)
        MouseOffsetY += 1;
    if (held & 8u)
        MouseOffsetY -= 1;
}

void MW::LocalCnvs_Paint(fw::Graphics& g)
{
    fw::Canvas* swatch = LocalCnvs();
    fw::Picture& pic = fw::deref(swatch->Backdrop, "the swatch has no picture");
    fw::Graphics& pg = pic.graphics();
    pg.ForeColor = DuzudBasic::InverseColor(ReticleColor);
    pg.FillRect(0, 0, swatch->width(), swatch->height());
    g.DrawPicture(pic, 0, 0);
}

void MW::DrawGraduations()
{
    fw::Canvas* cnvs = Cnvs();
    fw::Picture& backdrop = fw::deref(cnvs->Backdrop, "the canvas has no picture");
    ZoomVal = ZoomFactor;
    reticle_.prepare(cnvs->width(), cnvs->height(), ZoomFactor);
    reticle_.draw(backdrop, NewReticleColor, cnvs->rect());
}

QString MW::StatusText(int32_t mx, int32_t my, int32_t zoomVal, int32_t dx, int32_t dy, fw::Color c)
{
    using DuzudBasic::StrD;
    using DuzudBasic::StrH;
    const int r = fw::red(c), gr = fw::green(c), b = fw::blue(c);
    return QStringLiteral("X = ") + QString::number(mx) + QStringLiteral(", Y = ") + QString::number(my)
        + QStringLiteral(", Zoom = ") + QString::number(zoomVal) + QLatin1Char('\n')
        + QStringLiteral("dx = ") + QString::number(dx) + QStringLiteral(", dy = ") + QString::number(dy)
        + QStringLiteral(" , RGB(") + StrD(r) + QLatin1Char(',') + StrD(gr) + QLatin1Char(',') + StrD(b)
        + QLatin1Char(')') + QLatin1Char('\n')
        + QStringLiteral("      RGB(") + StrH(r) + QLatin1Char(',') + StrH(gr) + QLatin1Char(',') + StrH(b)
        + QLatin1Char(')');
}
