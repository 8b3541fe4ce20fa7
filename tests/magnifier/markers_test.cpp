// Path-point and segment pictures, the path's segment overlays, and dragging markers with the mouse.
#include "MeasuringFixture.h"

#include "framework/Exceptions.h"
#include "framework/System.h"

#include <QApplication>
#include <QWindow>
#include <cmath>

using testx::MeasuringTest;
using testx::ProgramTest;

namespace {

bool opaque(fw::Picture& pic, int x, int y) { return pic.Mask()->pixel(x, y) == 0x000000; }

// Where the mask is black the picture has the colour, elsewhere both are white.
void expectMaskedShape(fw::Picture& pic, fw::Color c)
{
    ASSERT_TRUE(pic.hasMask());
    fw::Picture& mask = *pic.Mask();
    ASSERT_EQ(mask.Width(), pic.Width());
    ASSERT_EQ(mask.Height(), pic.Height());
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) {
            const bool on = mask.pixel(x, y) == 0x000000;
            EXPECT_TRUE(on || mask.pixel(x, y) == 0xFFFFFF) << x << "," << y;
            EXPECT_EQ(pic.pixel(x, y), on ? c : 0xFFFFFFu) << x << "," << y;
        }
}

// The stroke of a t x t pen whose top-left runs from (sx, sy) to (ex, ey): every pixel lies inside
// the band around the line and every column and row between the ends is reached.
void expectStroke(fw::Picture& pic, int sx, int sy, int ex, int ey, int t)
{
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) {
            if (!opaque(pic, x, y))
                continue;
            EXPECT_TRUE(x >= std::min(sx, ex) && x < std::max(sx, ex) + t && y >= std::min(sy, ey)
                        && y < std::max(sy, ey) + t)
                << "stray pixel " << x << "," << y;
        }
    for (int dx = 0; dx < t; ++dx)
        for (int dy = 0; dy < t; ++dy) {
            EXPECT_TRUE(opaque(pic, sx + dx, sy + dy)) << "start square " << sx + dx << "," << sy + dy;
            EXPECT_TRUE(opaque(pic, ex + dx, ey + dy)) << "end square " << ex + dx << "," << ey + dy;
        }
    for (int x = std::min(sx, ex); x < std::max(sx, ex) + t; ++x) {
        bool any = false;
        for (int y = 0; y < pic.Height(); ++y)
            any = any || opaque(pic, x, y);
        EXPECT_TRUE(any) << "gap at column " << x;
    }
    for (int y = std::min(sy, ey); y < std::max(sy, ey) + t; ++y) {
        bool any = false;
        for (int x = 0; x < pic.Width(); ++x)
            any = any || opaque(pic, x, y);
        EXPECT_TRUE(any) << "gap at row " << y;
    }
}

QRect geometryOf(const OverlayMBS& o) { return QRect(o.Left(), o.Top(), o.Width(), o.Height()); }

// The segment overlay joining path points a and b, as the rule places it.
QRect segmentPlace(const TPt& a, const TPt& b)
{
    return QRect(std::min(a.X, b.X) - 2, std::min(a.Y, b.Y) - 2, std::abs(b.X - a.X) + 5, std::abs(b.Y - a.Y) + 5);
}

} // namespace

TEST_F(ProgramTest, CreatePointDrawsADiscOrASquareWithItsMask)
{
    struct Case { int radius; fw::Color colour; bool circular; };
    for (const Case& c : { Case{ 8, 0x00FFFF, true }, Case{ 8, 0x00FFFF, false }, Case{ 5, 0x123456, true },
                           Case{ 1, 0xFF0000, false } }) {
        SCOPED_TRACE(testing::Message() << c.radius << (c.circular ? " disc" : " square"));
        fw::PicturePtr pic = ModLoupe::CreatePoint(c.radius, c.colour, c.circular);
        const int s = 2 * c.radius;
        ASSERT_EQ(pic->Width(), s);
        ASSERT_EQ(pic->Height(), s);
        expectMaskedShape(*pic, c.colour);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                if (!c.circular) {
                    EXPECT_TRUE(opaque(*pic, x, y));
                    continue;
                }
                const double d = std::hypot(x + 0.5 - c.radius, y + 0.5 - c.radius);
                if (d < c.radius - 1.0) {
                    EXPECT_TRUE(opaque(*pic, x, y)) << x << "," << y;
                } else if (d > c.radius + 0.5) {
                    EXPECT_FALSE(opaque(*pic, x, y)) << x << "," << y;
                }
            }
    }
    // The four corners of the 16 x 16 disc are white and transparent.
    fw::PicturePtr disc = ModLoupe::CreatePoint(8, 0x00FFFF, true);
    for (auto [x, y] : { std::pair{ 0, 0 }, std::pair{ 15, 0 }, std::pair{ 0, 15 }, std::pair{ 15, 15 } }) {
        EXPECT_EQ(disc->pixel(x, y), 0xFFFFFFu);
        EXPECT_FALSE(opaque(*disc, x, y));
    }
}

TEST_F(ProgramTest, CreateSegmentDrawsTheLineWithItsMask)
{
    ModLoupe::margin = 1;
    struct Case { int x1, y1, x2, y2, t; int w, h; int sx, sy, ex, ey; };
    const Case cases[] = {
        { 100, 100, 110, 95, 3, 15, 10, 1, 6, 11, 1 },  // up and right
        { 110, 95, 100, 100, 3, 15, 10, 11, 1, 1, 6 },  // the same line the other way
        { 10, 10, 40, 30, 3, 35, 25, 1, 1, 31, 21 },    // down and right
        { 40, 10, 10, 30, 3, 35, 25, 31, 1, 1, 21 },    // down and left
        { 50, 10, 50, 40, 3, 5, 35, 1, 1, 1, 31 },      // vertical
        { 50, 40, 50, 10, 3, 5, 35, 1, 31, 1, 1 },      // vertical, upwards
        { 10, 60, 90, 60, 3, 85, 5, 1, 1, 81, 1 },      // horizontal
        { 7, 7, 7, 7, 3, 5, 5, 1, 1, 1, 1 },            // both ends on one point
        { 0, 0, 200, 7, 1, 203, 10, 1, 1, 201, 8 },     // a thin pen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        fw::PicturePtr pic = ModLoupe::CreateSegment(c.x1, c.y1, c.x2, c.y2, c.t, 0xFF0000);
        ASSERT_EQ(pic->Width(), c.w);
        ASSERT_EQ(pic->Height(), c.h);
        expectMaskedShape(*pic, 0xFF0000);
        expectStroke(*pic, c.sx, c.sy, c.ex, c.ey, c.t);
    }
    // The margin is a blank border: a wider one moves the line in.
    ModLoupe::margin = 4;
    fw::PicturePtr wide = ModLoupe::CreateSegment(100, 100, 110, 95, 3, 0xFF0000);
    EXPECT_EQ(wide->Width(), 21);
    EXPECT_EQ(wide->Height(), 16);
    expectStroke(*wide, 4, 9, 14, 4, 3);
}

TEST_F(ProgramTest, SegmentPicturesAreKeptAsTheirLineWithThePixelsOfTheDrawnLine)
{
    ModLoupe::margin = 1;
    struct Case { int x1, y1, x2, y2, t; };
    for (const Case& c : { Case{ 10, 10, 250, 130, 3 }, Case{ 250, 10, 10, 190, 3 }, Case{ 5, 5, 5, 80, 3 },
                           Case{ 0, 40, 200, 40, 5 }, Case{ 30, 30, 31, 200, 3 } }) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        fw::PicturePtr pic = ModLoupe::CreateSegment(c.x1, c.y1, c.x2, c.y2, c.t, 0xFF0000);
        ASSERT_TRUE(pic->shape() && pic->Mask()->shape());
        // The pixels that a white picture gets when the line is drawn on it with the same pen.
        fw::Picture drawnLine(pic->Width(), pic->Height());
        fw::Graphics& g = drawnLine.graphics();
        g.ForeColor = 0xFF0000;
        g.PenWidth = g.PenHeight = c.t;
        const int m = 1, w = pic->Width(), h = pic->Height();
        g.DrawLine(c.x1 < c.x2 ? m : w - m - c.t, c.y1 < c.y2 ? m : h - m - c.t, c.x1 < c.x2 ? w - m - c.t : m,
                   c.y1 < c.y2 ? h - m - c.t : m);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += pic->pixel(x, y) != drawnLine.pixel(x, y)
                    || (pic->Mask()->pixel(x, y) == 0) != (drawnLine.pixel(x, y) == 0xFF0000);
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(pic->shape());  // reading pixels one by one leaves it a shape
    }
    // A segment across the whole screen: a shape of a few rectangles per row, no pixels.
    fw::PicturePtr wide = ModLoupe::CreateSegment(0, 0, 1279, 799, 3, 0xFF0000);
    ASSERT_TRUE(wide->shape());
    EXPECT_LE(wide->shape()->region.rectCount(), 2 * wide->Height());
    EXPECT_EQ(wide->pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(wide->pixel(1000, 10), 0xFFFFFFu);
}

TEST_F(ProgramTest, UpdateSegmentRefusesPointsThatDoNotExist)
{
    MW::Instance();
    auto marker = std::make_shared<TPoint>(0, 0, 16, 16, false, true);
    marker->Set(5, 5);
    ModLoupe::AStep.push_back(marker);
    ModLoupe::AStep.push_back(nullptr);
    EXPECT_THROW(ModLoupe::UpdateSegment(0, 0, 1), fw::NilObjectException);
    EXPECT_THROW(ModLoupe::UpdateSegment(2, 2, 3), fw::OutOfBoundsException);
    EXPECT_THROW(ModLoupe::UpdateSegment(-1, -1, 0), fw::OutOfBoundsException);
    ModLoupe::AStep[1] = std::make_shared<TPoint>(0, 0, 16, 16, false, true);
    EXPECT_THROW(ModLoupe::UpdateSegment(0, 0, 1), fw::NilObjectException);  // no point set yet
    EXPECT_TRUE(ModLoupe::Segment.empty());
}

TEST_F(MeasuringTest, PathPointsAreJoinedBySegmentOverlays)
{
    const QPoint points[] = { { 100, 100 }, { 110, 95 }, { 160, 140 } };
    const int beeps = fw::beepCount();
    for (int n = 0; n < 3; ++n) {
        pointerAt(points[n].x(), points[n].y());
        app().invokeHandler(QStringLiteral("MenuAddPoint"));
        ASSERT_EQ(ModLoupe::AStep.size(), size_t(n + 1));
        ASSERT_EQ(ModLoupe::Segment.size(), size_t(n));  // the first point makes no segment
        EXPECT_EQ(ModLoupe::NbrStep, n + 1);
    }
    EXPECT_EQ(fw::beepCount(), beeps + 3);

    for (int i = 0; i < 3; ++i) {
        TPoint& m = *ModLoupe::AStep[i];
        EXPECT_EQ(m.Index, i);
        EXPECT_EQ(QPoint(m.P->X, m.P->Y), points[i]);
        EXPECT_EQ(m.Pict, ModLoupe::PointPicture);
        EXPECT_EQ(geometryOf(m), QRect(points[i].x() - 8, points[i].y() - 8, 16, 16));
        EXPECT_TRUE(m.isShown());
    }
    // The worked example: from (100, 100) to (110, 95) a 15 x 10 picture at (98, 93), whose
    // stroke covers x 99 to 101 and y 99 to 101 at the first point.
    TSegment& s0 = *ModLoupe::Segment[0];
    EXPECT_EQ(geometryOf(s0), QRect(98, 93, 15, 10));
    expectStroke(*s0.Pict, 1, 6, 11, 1, 3);
    TSegment& s1 = *ModLoupe::Segment[1];
    EXPECT_EQ(geometryOf(s1), segmentPlace(*ModLoupe::AStep[1]->P, *ModLoupe::AStep[2]->P));
    expectStroke(*s1.Pict, 1, 1, 51, 46, 3);
    EXPECT_EQ(ModLoupe::myPict, s1.Pict);

    // On the screen: the segments show their strokes in front of the markers at their ends; what
    // their masks leave out shows what lies below.
    for (TSegment* s : { &s0, &s1 }) {
        ASSERT_TRUE(s->isShown());
        EXPECT_TRUE(testx::waitUntil([&] { return differencesOnScreen(*s) == 0; }))
            << differencesOnScreen(*s) << " stroke pixels differ";
    }
    const QImage around = testx::grabScreen(97, 98, 6, 5);
    for (int y = 99; y <= 101; ++y)
        for (int x = 99; x <= 101; ++x)
            EXPECT_EQ(around.pixel(x - 97, y - 98) & 0xFFFFFF, 0xFF0000u) << x << "," << y;
    // Inside the first segment's rectangle, off its stroke and off the markers: the pattern.
    const QImage corner = testx::grabScreen(s1.Left() + s1.Width() - 12, s1.Top() + 1, 1, 1);
    EXPECT_EQ(corner.pixel(0, 0) & 0xFFFFFF, testx::patternColor(s1.Left() + s1.Width() - 12, s1.Top() + 1));
}

TEST_F(MeasuringTest, DraggingAMarkerMovesItsPointAndRebuildsItsNeighbours)
{
    const QPoint points[] = { { 300, 300 }, { 400, 300 }, { 400, 400 } };
    for (QPoint p : points) {
        pointerAt(p.x(), p.y());
        app().invokeHandler(QStringLiteral("MenuAddPoint"));
    }
    ASSERT_EQ(ModLoupe::AStep.size(), 3u);
    ASSERT_EQ(ModLoupe::Segment.size(), 2u);
    MW& w = MW::Instance();
    ASSERT_TRUE(testx::focusWindow(w));
    const unsigned long focused = testx::focusedWindow();
    ASSERT_TRUE(testx::waitUntil([&] {
        return (testx::grabScreen(396, 304, 1, 1).pixel(0, 0) & 0xFFFFFF) == ModLoupe::PointColor;
    }));

    struct Case { int index; QPoint grip; QPoint by; bool before, after; };
    // The grip is on the disc, off the strokes (which lie in front of the markers).
    const Case cases[] = {
        { 1, { -4, 4 }, { 30, 20 }, true, true },    // the middle point: both segments
        { 0, { -4, -4 }, { -25, 15 }, false, true },  // the first: only the one after it
        { 2, { 4, 4 }, { 20, 35 }, true, false },    // the last: only the one before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.index);
        TPoint& m = *ModLoupe::AStep[c.index];
        const QPoint p0(m.P->X, m.P->Y);
        const TSegmentPtr seg0 = ModLoupe::Segment[0], seg1 = ModLoupe::Segment[1];
        drag(m, p0 + c.grip, p0 + c.grip + c.by);
        EXPECT_EQ(QPoint(m.P->X, m.P->Y), p0 + c.by);
        EXPECT_EQ(geometryOf(m), QRect(m.P->X - 8, m.P->Y - 8, 16, 16));
        EXPECT_EQ(ModLoupe::Segment[0] != seg0, c.after) << "segment 0 rebuilt";
        EXPECT_EQ(ModLoupe::Segment[1] != seg1, c.before) << "segment 1 rebuilt";
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(geometryOf(*ModLoupe::Segment[k]), segmentPlace(*ModLoupe::AStep[k]->P, *ModLoupe::AStep[k + 1]->P))
                << "segment " << k;
        // The marker shows at its new place and never took the keyboard focus.
        const QPoint onDisc = p0 + c.by + c.grip;
        EXPECT_TRUE(testx::waitUntil([&] {
            return (testx::grabScreen(onDisc.x(), onDisc.y(), 1, 1).pixel(0, 0) & 0xFFFFFF) == 0x00FFFFu;
        }));
        EXPECT_EQ(testx::focusedWindow(), focused);
        EXPECT_EQ(QApplication::activeWindow(), &w);
    }
    // The rebuilt segments show their strokes on the screen; the ones they replaced are gone.
    for (auto& s : ModLoupe::Segment)
        EXPECT_TRUE(testx::waitUntil([&] { return differencesOnScreen(*s) == 0; }));
    int shown = 0;
    for (QWindow* top : QGuiApplication::topLevelWindows())
        shown += top->objectName() == QLatin1String("OverlayMBS") && top->isVisible();
    EXPECT_EQ(shown, 3 + 2);
}

// The segments lie in front of the markers and cross their centres, yet a press anywhere in a
// marker's outline, its centre included, grips the marker: the segments take no pointer input.
TEST_F(MeasuringTest, APressAtAMarkersCentreGripsItWhateverSegmentsCrossIt)
{
    // The origin first, then a path whose first segment runs over it.
    pointerAt(361, 260);
    app().invokeHandler(QStringLiteral("MenuFixeOrg"));
    for (QPoint p : { QPoint(311, 260), QPoint(411, 260), QPoint(411, 360), QPoint(551, 360) }) {
        pointerAt(p.x(), p.y());
        app().invokeHandler(QStringLiteral("MenuAddPoint"));
    }
    ASSERT_EQ(ModLoupe::AStep.size(), 4u);
    ASSERT_EQ(ModLoupe::Segment.size(), 3u);
    TPoint& origin = *ModLoupe::Point[0];
    // Every centre shows a segment's colour: the segments are in front.
    for (const TPointPtr& m : ModLoupe::AStep)
        ASSERT_TRUE(testx::waitUntil([&] {
            return (testx::grabScreen(m->P->X, m->P->Y, 1, 1).pixel(0, 0) & 0xFFFFFF) == ModLoupe::SegmentColor;
        })) << "point " << m->Index;
    ASSERT_TRUE(testx::waitUntil([&] { return (testx::grabScreen(361, 260, 1, 1).pixel(0, 0) & 0xFFFFFF) == 0xFF0000u; }));

    struct Case { TPoint* marker; QPoint by; };
    const Case cases[] = {
        { &origin, { 0, 20 } },                    // the origin's see-through middle under a segment
        { ModLoupe::AStep[0].get(), { 20, 0 } },   // along its segment
        { ModLoupe::AStep[1].get(), { 0, 20 } },   // where two segments meet
        { ModLoupe::AStep[2].get(), { -20, 0 } },  // where two segments meet
        { ModLoupe::AStep[3].get(), { 0, -20 } },  // across its segment
        { ModLoupe::AStep[1].get(), { 20, -20 } }, // again, once its segments were made anew
    };
    for (const Case& c : cases) {
        TPoint& m = *c.marker;
        SCOPED_TRACE(testing::Message() << (&m == &origin ? "origin" : "point " + std::to_string(m.Index)) << " by " << c.by.x()
                                        << "," << c.by.y());
        const QPoint p0(m.P->X, m.P->Y);
        drag(m, p0, p0 + c.by, 4);
        EXPECT_EQ(QPoint(m.P->X, m.P->Y), p0 + c.by);
    }
    // A new marker takes the window of a segment that went, and takes the mouse all the same.
    ASSERT_GT(OverlayMBS::spareWindowCount(), 0);
    pointerAt(611, 300);
    app().invokeHandler(QStringLiteral("MenuAddPoint"));
    TPoint& last = *ModLoupe::AStep.back();
    drag(last, { 611, 300 }, { 631, 300 }, 4);
    EXPECT_EQ(QPoint(last.P->X, last.P->Y), QPoint(631, 300));
    for (size_t k = 0; k < ModLoupe::Segment.size(); ++k)
        EXPECT_EQ(geometryOf(*ModLoupe::Segment[k]), segmentPlace(*ModLoupe::AStep[k]->P, *ModLoupe::AStep[k + 1]->P))
            << "segment " << k;
}

TEST_F(MeasuringTest, PressingAMarkerRebuildsTheSegmentsOnItsPathPosition)
{
    for (QPoint p : { QPoint(200, 500), QPoint(260, 520), QPoint(300, 560) }) {
        pointerAt(p.x(), p.y());
        app().invokeHandler(QStringLiteral("MenuAddPoint"));
    }
    ASSERT_EQ(ModLoupe::AStep.size(), 3u);
    ASSERT_EQ(ModLoupe::Segment.size(), 2u);
    pointerAt(250, 250);
    app().invokeHandler(QStringLiteral("MenuFixeOrg"));
    TPoint& origin = *ModLoupe::Point[0];

    // A press without a move rebuilds the neighbours all the same; the origin marker has Index 0
    // and rebuilds segment 0 unchanged in shape.
    struct Case { TPoint* marker; bool seg0, seg1; };
    for (const Case& c : { Case{ ModLoupe::AStep[1].get(), true, true }, Case{ &origin, true, false },
                           Case{ ModLoupe::AStep[2].get(), false, true } }) {
        const TSegmentPtr seg0 = ModLoupe::Segment[0], seg1 = ModLoupe::Segment[1];
        const QRect place0 = geometryOf(*seg0);
        EXPECT_FALSE(c.marker->Event_MouseDown(0, 0, 0));
        EXPECT_EQ(ModLoupe::Segment[0] != seg0, c.seg0);
        EXPECT_EQ(ModLoupe::Segment[1] != seg1, c.seg1);
        EXPECT_EQ(geometryOf(*ModLoupe::Segment[0]), place0);
    }
    EXPECT_EQ(origin.DragX, 0);
    EXPECT_EQ(origin.DragY, 0);

    // A change of the arrow-key offset during a drag shifts the point by that change.
    MW& w = MW::Instance();
    TPoint& m = *ModLoupe::AStep[1];
    pointerAt(262, 523);
    m.Event_MouseDown(0, 0, 0);
    EXPECT_EQ(m.DragX, 2);
    EXPECT_EQ(m.DragY, 3);
    w.MouseOffsetX = 5;
    EXPECT_TRUE(m.Event_MouseDragged(0, 0, 0));
    EXPECT_EQ(QPoint(m.P->X, m.P->Y), QPoint(265, 520));
    EXPECT_EQ(geometryOf(m).topLeft(), QPoint(257, 512));
    w.MouseOffsetX = 0;

    // A path of one point: its marker rebuilds nothing.
    ModLoupe::Segment.clear();
    ModLoupe::AStep.resize(1);
    ModLoupe::AStep[0]->Event_MouseDown(0, 0, 0);
    ModLoupe::AStep[0]->Event_MouseDragged(0, 0, 0);
    EXPECT_TRUE(ModLoupe::Segment.empty());
}

TEST_F(MeasuringTest, ResetReskinsEveryPathMarkerAndSegment)
{
    // With no path nothing changes, not even the path-point picture.
    const fw::PicturePtr before = ModLoupe::PointPicture;
    ModLoupe::PointColor = 0x00FF00;
    MW::Instance().ResetPointAndSegments();
    EXPECT_EQ(ModLoupe::PointPicture, before);

    for (QPoint p : { QPoint(150, 600), QPoint(220, 640), QPoint(260, 600) }) {
        pointerAt(p.x(), p.y());
        app().invokeHandler(QStringLiteral("MenuAddPoint"));
    }
    ASSERT_EQ(ModLoupe::AStep.size(), 3u);
    ASSERT_EQ(ModLoupe::Segment.size(), 2u);
    const TSegmentPtr seg0 = ModLoupe::Segment[0];
    const TPointPtr marker0 = ModLoupe::AStep[0];
    ModLoupe::CircleChoice = false;
    ModLoupe::SegmentColor = 0x0000FF;
    MW::Instance().ResetPointAndSegments();
    ASSERT_NE(ModLoupe::PointPicture, before);
    expectMaskedShape(*ModLoupe::PointPicture, 0x00FF00);
    EXPECT_TRUE(opaque(*ModLoupe::PointPicture, 0, 0));  // a square now
    EXPECT_EQ(ModLoupe::AStep[0], marker0);              // the markers keep their windows
    for (auto& m : ModLoupe::AStep) {
        EXPECT_EQ(m->Pict, ModLoupe::PointPicture);
        EXPECT_TRUE(m->isShown());
    }
    EXPECT_NE(ModLoupe::Segment[0], seg0);
    for (auto& s : ModLoupe::Segment)
        expectMaskedShape(*s->Pict, 0x0000FF);
    EXPECT_TRUE(testx::waitUntil([&] { return differencesOnScreen(*ModLoupe::Segment[1]) == 0; }));
}

TEST_F(MeasuringTest, OverlayWindowsKeptForReuseAreReleasedAtTheEnd)
{
    for (QPoint p : { QPoint(100, 100), QPoint(200, 150), QPoint(300, 120) }) {
        pointerAt(p.x(), p.y());
        app().invokeHandler(QStringLiteral("MenuAddPoint"));
    }
    ModLoupe::AStep.clear();
    ModLoupe::Segment.clear();
    EXPECT_GT(OverlayMBS::spareWindowCount(), 0);
    ModLoupe::Release();
    EXPECT_EQ(OverlayMBS::spareWindowCount(), 0);
    int overlays = 0;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        overlays += w->objectName() == QLatin1String("OverlayMBS");
    EXPECT_EQ(overlays, 0);
}
