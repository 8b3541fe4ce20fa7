// MW, the main window: its tick (capture, magnified drawing, colour sample and status text).
#include "magnifier/MW.h"

#include "framework/System.h"
#include "magnifier/CaptureGeometry.h"
#include "magnifier/ColorHelpers.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/Reticle.h"
#include "plugins/ScreenshotRectMBS.h"

namespace {
constexpr fw::Color Grey = 0x7F7F7F;
}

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

        const QPoint mouse = fw::System::MousePosition();
        const int32_t ax = mouse.x() + MouseOffsetX;
        const int32_t ay = mouse.y() + MouseOffsetY;
        ActualCursorPositionX = ax;
        ActualCursorPositionY = ay;
        if (ax == OldActualCursorPositionX && ay == OldActualCursorPositiony) {
            update();
            return;
        }
        OldActualCursorPositionX = ax;
        OldActualCursorPositiony = ay;
        GetLocalColor();

        const int32_t W = cnvs->width();
        const int32_t H = cnvs->height();
        const CaptureRect r = CaptureRectangle(ax, ay, W, H, ZoomFactor, DuzudBasic::Ratio,
                                               fw::Screen::AvailableWidth(), fw::Screen::AvailableHeight());
        if (!capturePicture_)
            capturePicture_ = std::make_shared<fw::Picture>(0, 0);
        if (!ScreenshotRectInto(*capturePicture_, r.left, r.top, r.capW, r.capH))
            throw fw::NilObjectException("the screen capture gave no picture");

        fw::Graphics& g = cnvs->Backdrop->graphics();
        g.ForeColor = Grey;
        g.FillRect(0, 0, W, H);
        g.DrawPicture(*capturePicture_, r.padX, r.padY, r.destW, r.destH, 0, 0, r.capW, r.capH);

        if (ModLoupe::ReticuleOn)
            DrawGraduations();

        const QPoint mouse2 = fw::System::MousePosition();
        LabelData()->setText(StatusText(mouse2.x(), mouse2.y(), ZoomVal, MouseOffsetX, MouseOffsetY, LocalColor));

        cnvs->Invalidate();
        LocalCnvs()->Invalidate();
    } catch (...) {
        // A failed tick stops the magnifier quietly; moving the window starts it again.
        Timer1()->setEnabled(false);
    }
}

void MW::GetLocalColor()
{
    const QPoint mouse = fw::System::MousePosition();
    fw::PicturePtr pic = ScreenshotRectMBS(mouse.x() + MouseOffsetX, mouse.y() + MouseOffsetY, 1, 1);
    LocalColor = fw::deref(pic, "the colour sample gave no picture").pixel(0, 0);
    ReticleColor = DuzudBasic::OppositeColor(LocalColor);
    NewReticleColor = DuzudBasic::InverseColor(LocalColor);
}

void MW::Cnvs_Paint(fw::Graphics&)
{
    // The arrow keys shift the magnified point by one unit per repaint; opposite keys cancel.
    using namespace fw::Keyboard;
    if (AsyncKeyDown(KeyLeft))
        MouseOffsetX -= 1;
    if (AsyncKeyDown(KeyRight))
        MouseOffsetX += 1;
    if (AsyncKeyDown(KeyDown))
        MouseOffsetY += 1;
    if (AsyncKeyDown(KeyUp))
        MouseOffsetY -= 1;
    // The canvas has already drawn its backdrop, the tick's picture, before this handler.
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
    fw::Graphics& g = fw::deref(cnvs->Backdrop, "the canvas has no picture").graphics();
    g.setFont(Reticle::LabelFont());
    const int32_t th = g.StringHeight(QStringLiteral("1"), 1000);
    g.ForeColor = NewReticleColor;
    ZoomVal = ZoomFactor;
    const Reticle::Plan plan = Reticle::MakePlan(cnvs->width(), cnvs->height(), ZoomFactor, th,
                                                 [&g](const QString& t) { return g.StringWidth(t); });
    for (const Reticle::Line& l : plan.lines)
        g.DrawLine(l.x1, l.y1, l.x2, l.y2);
    for (const Reticle::Label& l : plan.labels)
        g.DrawString(l.text, l.x, l.y);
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
