// The live magnifier on the real X server: a full-screen pattern whose colours encode their own
// coordinates lies under the pointer, and each tick's picture is checked unit for unit.
#include "MagnifierFixture.h"
#include "framework/MessageBox.h"
#include "magnifier/ColorHelpers.h"
#include "support/QtPrinters.h"

using namespace testx;

// Each canvas height is paired with each zoom and each place. The places include the four edges
// and two corners, where part of the view lies beyond the screen. One tick is run by hand for each
// combination, and the picture, the sampled colour and the status are checked against the pattern
// under the pointer.
TEST_F(MagnifierTest, EveryScreenUnitShowsAsAnExactBlockWithGreyBeyondTheScreen)
{
    MW& w = MW::Instance();
    ModLoupe::ReticuleOn = false;
    struct Where { const char* name; int x, y; };
    const Where places[] = { { "middle", 640, 400 }, { "left", 3, 411 }, { "top", 701, 2 }, { "right", 1277, 390 },
                             { "bottom", 597, 798 }, { "top-left", 0, 0 }, { "bottom-right", 1279, 799 } };
    for (int height : { 245, 346, 600 }) {
        w.setHeight(height);
        // The backdrop is fetched once per height, after setHeight has resized it. Its bits
        // address is also kept, so the check after the zoom loop can show that every tick drew
        // into this one picture.
        const fw::PicturePtr backdrop = w.Cnvs()->Backdrop;
        ASSERT_TRUE(backdrop);
        const uchar* bits = backdrop->image().constBits();
        for (int zoom : { 1, 2, 4, 8 }) {
            w.ZoomFactor = zoom;
            for (const Where& p : places) {
                SCOPED_TRACE(testing::Message() << "canvas " << w.Cnvs()->width() << " zoom " << zoom << " " << p.name);
                pointTo(p.x, p.y);
                // Calling Timer1_Action directly runs exactly one tick at once, so the picture can
                // be read straight after it without waiting for the timer.
                w.Timer1_Action();
                expectView(backdrop->image(), p.x, p.y, zoom);
                const fw::Color c = testx::patternColor(p.x, p.y);
                EXPECT_EQ(w.LocalColor, c);
                // The zoom field is expected as 0 here, with the reticle off. The reticle test,
                // with the reticle on, expects it to equal the zoom.
                EXPECT_EQ(w.LabelData()->Text(), expectedStatus(p.x, p.y, 0, 0, 0, c));
            }
        }
        // The tick draws into the same picture every time.
        EXPECT_EQ(w.Cnvs()->Backdrop, backdrop);
        // Equal bits pointers show the image was neither reallocated nor detached by any of the
        // twelve ticks of this height.
        EXPECT_EQ(backdrop->image().constBits(), bits);
    }
}

// The tick is run twice at the same place: first with the reticle off to keep a bare picture, then
// with it on. Every unit that differs between the two must lie where planFor puts a line or a
// label. The cases mix canvas sizes, zooms and positions near the edges, where parts of the plan
// fall off the canvas.
TEST_F(MagnifierTest, ReticleCrossesInTheBlockOfTheSampledUnit)
{
    MW& w = MW::Instance();
    struct Case { int height, zoom, x, y; };
    for (const Case& c : { Case{ 600, 1, 640, 400 }, Case{ 600, 2, 333, 222 }, Case{ 600, 4, 900, 600 },
                           Case{ 600, 8, 5, 790 }, Case{ 346, 8, 1270, 7 }, Case{ 245, 4, 640, 400 },
                           Case{ 245, 2, 100, 700 } }) {
        w.setHeight(c.height);
        w.ZoomFactor = c.zoom;
        const int W = w.Cnvs()->width(), H = w.Cnvs()->height();
        SCOPED_TRACE(testing::Message() << "canvas " << W << " zoom " << c.zoom << " at " << c.x << ", " << c.y);
        pointTo(c.x, c.y);
        ModLoupe::ReticuleOn = false;
        w.Timer1_Action();
        // The copy is needed because the next tick draws into the same backdrop. Without it, the
        // bare picture would change along with the reticled one.
        const QImage bare = w.Cnvs()->Backdrop->image().copy();
        ModLoupe::ReticuleOn = true;
        w.Timer1_Action();
        const QImage img = w.Cnvs()->Backdrop->image();

        const fw::Color sampled = testx::patternColor(c.x, c.y);
        // The reticle is drawn in the inverse of the sampled colour, while ReticleColor keeps the
        // opposite colour, as the checks below expect.
        const fw::Color reticle = DuzudBasic::InverseColor(sampled);
        EXPECT_EQ(w.LocalColor, sampled);
        EXPECT_EQ(w.NewReticleColor, reticle);
        EXPECT_EQ(w.ReticleColor, DuzudBasic::OppositeColor(sampled));
        EXPECT_EQ(w.ZoomVal, c.zoom);
        EXPECT_EQ(w.LabelData()->Text(), expectedStatus(c.x, c.y, c.zoom, 0, 0, sampled));
        // Under the crossing: the sampled unit's block, and the crossing itself in the reticle's colour.
        EXPECT_EQ(fw::fromQRgb(bare.pixel(W / 2, H / 2)), sampled);
        EXPECT_EQ(fw::fromQRgb(img.pixel(W / 2, H / 2)), reticle);

        int ascent = 0, textHeight = 0;
        // ascent and textHeight are returned alongside the plan so that a label's position, which
        // is taken here as its baseline, can be turned into the box it covers.
        const Reticle::Plan plan = planFor(W, H, c.zoom, &ascent, &textHeight);
        // A Format_Mono image starts with undefined contents, hence the fill. Every unit the plan
        // may touch is marked in it, and any change outside the marks counts as stray.
        QImage drawn(W, H, QImage::Format_Mono);  // 1 where the reticle may have drawn
        drawn.fill(0);
        const QRect canvas(0, 0, W, H);
        int missing = 0;
        // A line may run in either direction, so min and max give its bounds. Units beyond the
        // canvas are skipped because near the edges the plan reaches past it.
        for (const Reticle::Line& l : plan.lines) {
            // Every unit of every axis and tick, both ends included.
            for (int y = std::min(l.y1, l.y2); y <= std::max(l.y1, l.y2); ++y)
                for (int x = std::min(l.x1, l.x2); x <= std::max(l.x1, l.x2); ++x)
                    if (canvas.contains(x, y)) {
                        drawn.setPixel(x, y, 1);
                        if (fw::fromQRgb(img.pixel(x, y)) != reticle)
                            ++missing;
                    }
        }
        EXPECT_EQ(missing, 0) << "reticle units not drawn";
        int emptyLabels = 0;
        for (const Reticle::Label& l : plan.labels) {
            // The box allows 9 pixels per character plus a 1-pixel border all round. For example,
            // a 3-character label at (100, 50) with ascent 10 and textHeight 13 gives x from 99 to
            // 127 and y from 39 to 53.
            const QRect whole(l.x - 1, l.y - ascent - 1, int(l.text.size()) * 9 + 2, textHeight + 2);
            // Clipping to the canvas keeps every pixel read and setPixel call in range.
            const QRect box = whole & canvas;
            bool changed = false;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    drawn.setPixel(x, y, 1);
                    changed = changed || img.pixel(x, y) != bare.pixel(x, y);
                }
            // Only a label wholly inside the canvas must show a change. A single differing unit
            // anywhere in its box is enough to count it as drawn.
            if (canvas.contains(whole) && !changed)
                ++emptyLabels;
        }
        EXPECT_EQ(emptyLabels, 0) << "labels not drawn";
        // Every unmarked unit must match the bare picture exactly, so any drawing outside the plan
        // shows up here.
        int stray = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (!drawn.pixelIndex(x, y) && img.pixel(x, y) != bare.pixel(x, y))
                    ++stray;
        EXPECT_EQ(stray, 0) << "units changed outside the reticle";

        // The tick has the swatch repainted in the contrasting colour of the complementary colour.
        const fw::Color swatch = DuzudBasic::InverseColor(DuzudBasic::OppositeColor(sampled));
        // The small swatch canvas is repainted after the tick rather than within it, so the check
        // polls until the colour appears.
        EXPECT_TRUE(testx::waitUntil([&] { return w.LocalCnvs()->Backdrop->pixel(10, 10) == swatch; }))
            << std::hex << w.LocalCnvs()->Backdrop->pixel(10, 10) << " instead of " << swatch;
    }
}

// Ticks are run by hand, so each counts exactly once. Five ticks with Right and Down give +5, +5.
// Adding Left cancels the horizontal move, so three ticks give y +8. Adding Up cancels the
// vertical one for two ticks. With only Left and Up left, four ticks give x 5 - 4 = 1 and y 8 - 4
// = 4.
TEST_F(MagnifierTest, HeldArrowKeysMoveTheOffsetOncePerTick)
{
    MW& w = MW::Instance();
    KeysUp release;
    using namespace fw::Keyboard;
    auto hold = [](const char* key, int code) {
        testx::keyDown(key);
        // The key event reaches the server asynchronously, so the tick would not yet see the key
        // without this wait.
        ASSERT_TRUE(testx::waitUntil([&] { return AsyncKeyDown(code); })) << key;
    };
    auto ticks = [&](int n) {
        for (int k = 0; k < n; ++k)
            w.Timer1_Action();
    };
    pointTo(640, 400);
    // No paint left over from before: each repaint below is one of the test's.
    ASSERT_TRUE(testx::postedEventsHandled());
    const int x0 = w.MouseOffsetX, y0 = w.MouseOffsetY;
    hold("Right", KeyRight);
    hold("Down", KeyDown);
    ticks(5);
    EXPECT_EQ(w.MouseOffsetX, x0 + 5);
    EXPECT_EQ(w.MouseOffsetY, y0 + 5);
    // Repaints of the canvas, whatever causes them, leave the offset alone.
    for (int k = 0; k < 3; ++k)
        w.Cnvs()->repaint();
    w.repaint();
    EXPECT_EQ(w.MouseOffsetX, x0 + 5);
    EXPECT_EQ(w.MouseOffsetY, y0 + 5);
    // Left and right together cancel; down goes on.
    hold("Left", KeyLeft);
    ticks(3);
    EXPECT_EQ(w.MouseOffsetX, x0 + 5);
    EXPECT_EQ(w.MouseOffsetY, y0 + 8);
    hold("Up", KeyUp);
    ticks(2);
    EXPECT_EQ(w.MouseOffsetX, x0 + 5);
    EXPECT_EQ(w.MouseOffsetY, y0 + 8);
    testx::keyUp("Right");
    testx::keyUp("Down");
    ASSERT_TRUE(testx::waitUntil([] { return !AsyncKeyDown(KeyRight) && !AsyncKeyDown(KeyDown); }));
    ticks(4);
    EXPECT_EQ(w.MouseOffsetX, x0 + 1);
    EXPECT_EQ(w.MouseOffsetY, y0 + 4);
    // The status text of a tick gives the offset that tick captured with; the new one shows next.
    const int dx = w.MouseOffsetX;
    // The held Left is still down, so this tick moves the offset once more. The tick writes its
    // status with the dx it started from, while the offset ends at dx - 1.
    w.Timer1_Action();
    EXPECT_TRUE(w.LabelData()->Text().contains(QStringLiteral("dx = %1,").arg(dx))) << w.LabelData()->Text().toStdString();
    EXPECT_EQ(w.MouseOffsetX, dx - 1);
}

// With the pointer at (640, 400) and the offset at (7, -4), both the capture and the sample are
// centred on (647, 396), and the actual cursor position holds that shifted point. The status
// instead shows the raw pointer and the offset separately.
TEST_F(MagnifierTest, TheOffsetShiftsWhatIsCapturedAndSampled)
{
    MW& w = MW::Instance();
    ModLoupe::ReticuleOn = false;
    w.setHeight(346);
    w.ZoomFactor = 4;
    pointTo(640, 400);
    w.MouseOffsetX = 7;
    w.MouseOffsetY = -4;
    w.Timer1_Action();
    expectView(w.Cnvs()->Backdrop->image(), 647, 396, 4);
    EXPECT_EQ(w.LocalColor, testx::patternColor(647, 396));
    EXPECT_EQ(w.ActualCursorPositionX, 647);
    EXPECT_EQ(w.ActualCursorPositionY, 396);
    // The status text gives the pointer itself and the offset apart.
    EXPECT_EQ(w.LabelData()->Text(), expectedStatus(640, 400, 0, 7, -4, testx::patternColor(647, 396)));
}

TEST_F(MagnifierTest, HeldArrowKeyMovesTheViewWhileTheTimerRuns)
{
    MW& w = MW::Instance();
    KeysUp release;
    w.setHeight(346);
    w.ZoomFactor = 2;
    pointTo(500, 300);
    w.Timer1()->setEnabled(true);
    testx::keyDown("Up");
    // This is the running timer rather than hand ticks, so the wait lasts until at least three
    // ticks have read the held Up.
    ASSERT_TRUE(testx::waitUntil([&] { return w.MouseOffsetY <= -3; }, 5000));
    testx::keyUp("Up");
    ASSERT_TRUE(testx::waitUntil([] { return !fw::Keyboard::AsyncKeyDown(fw::Keyboard::KeyUp); }));
    const int dy = w.MouseOffsetY;
    // The next ticks capture around (500, 300 + dy) and say so.
    ASSERT_TRUE(testx::waitUntil([&] {
        return w.LabelData()->Text() == expectedStatus(500, 300, w.ZoomVal, 0, dy, testx::patternColor(500, 300 + dy));
    })) << w.LabelData()->Text().toStdString();
    // Once the key is up, further ticks must leave the offset unchanged.
    EXPECT_EQ(w.MouseOffsetY, dy);
}

TEST_F(MagnifierTest, AFailedTickStopsTheTimerQuietlyUntilTheWindowIsMoved)
{
    MW& w = MW::Instance();
    w.setHeight(346);
    pointTo(640, 400);
    w.Timer1()->setEnabled(true);
    ASSERT_TRUE(testx::waitUntil([&] { return w.LabelData()->Text().startsWith(QStringLiteral("X = 640, Y = 400")); }));
    w.Timer1()->setEnabled(false);
    // One tick by hand, with the timer off, fixes a known text and picture at (640, 400) to
    // compare against after the failure.
    w.Timer1_Action();
    const QString text = w.LabelData()->Text();
    const QImage picture = w.Cnvs()->Backdrop->image().copy();
    const int boxes = fw::messageBoxCount();

    // A zoom the view cannot be drawn at makes the tick fail.
    w.ZoomFactor = 0;
    pointTo(610, 390);
    w.Timer1()->setEnabled(true);
    ASSERT_TRUE(testx::waitUntil([&] { return !w.Timer1()->Enabled(); }));
    // A tick that would still come has come before a timer of three periods started now fires.
    ASSERT_TRUE(testx::timerOfPeriodFired(3 * w.Timer1()->Period()));
    EXPECT_FALSE(w.Timer1()->Enabled());
    EXPECT_EQ(w.LabelData()->Text(), text);
    EXPECT_EQ(w.Cnvs()->Backdrop->image(), picture);
    EXPECT_EQ(fw::messageBoxCount(), boxes);

    // Once start-up is done, moving the window starts the magnifier again.
    w.ZoomFactor = 1;
    ModLoupe::DocDisplayed = true;
    pointTo(600, 380);
    const QPoint p = w.pos();
    w.move(p.x() + 30, p.y() + 20);
    ASSERT_TRUE(testx::waitUntil([&] { return w.Timer1()->Enabled(); }));
    EXPECT_TRUE(testx::waitUntil([&] { return w.LabelData()->Text().startsWith(QStringLiteral("X = 600, Y = 380")); }));
    EXPECT_EQ(fw::messageBoxCount(), boxes);
}

TEST_F(MagnifierTest, AViewWhollyBeyondTheScreenIsGreyAndTheMagnifierGoesOn)
{
    MW& w = MW::Instance();
    ModLoupe::ReticuleOn = false;
    w.setHeight(346);
    w.ZoomFactor = 2;
    pointTo(640, 400);
    struct Offset { int dx, dy; };
    // These offsets put the shifted point far off the screen on each side. The last pair puts it
    // near the limits of int in both directions.
    for (const Offset o : { Offset{ 100000, 0 }, Offset{ -100000, 0 }, Offset{ 0, 5000 }, Offset{ 0, -5000 },
                            Offset{ -2000000000, 2000000000 } }) {
        SCOPED_TRACE(testing::Message() << "offset " << o.dx << ", " << o.dy);
        w.MouseOffsetX = o.dx;
        w.MouseOffsetY = o.dy;
        w.Timer1()->setEnabled(true);
        w.Timer1_Action();
        EXPECT_TRUE(w.Timer1()->Enabled());
        expectView(w.Cnvs()->Backdrop->image(), 640 + o.dx, 400 + o.dy, 2);
        // The sample of a point beyond the screen is black.
        EXPECT_EQ(w.LocalColor, 0u);
        EXPECT_EQ(w.LabelData()->Text(), expectedStatus(640, 400, 0, o.dx, o.dy, 0));
    }
    // Back to a zero offset, the next tick must show the live view again.
    w.MouseOffsetX = w.MouseOffsetY = 0;
    w.Timer1_Action();
    expectView(w.Cnvs()->Backdrop->image(), 640, 400, 2);
}

TEST_F(MagnifierTest, FirstTickMakesTheBackdropAndAnUnchangedPositionOnlyRepaints)
{
    MW& w = MW::Instance();
    pointTo(640, 400);
    // With the backdrop gone, the first tick only creates it at the canvas size and leaves the
    // status alone, as the "before" text shows. The second tick then captures.
    w.Cnvs()->Backdrop.reset();
    w.LabelData()->setText(QStringLiteral("before"));
    w.Timer1_Action();
    ASSERT_TRUE(w.Cnvs()->Backdrop);
    EXPECT_EQ(w.Cnvs()->Backdrop->Width(), w.Cnvs()->width());
    EXPECT_EQ(w.Cnvs()->Backdrop->Height(), w.Cnvs()->height());
    EXPECT_EQ(w.LabelData()->Text(), QStringLiteral("before"));
    w.Timer1_Action();
    EXPECT_TRUE(w.LabelData()->Text().startsWith(QStringLiteral("X = 640")));
    // Without the redraw request an unchanged shifted position captures nothing.
    w.LabelData()->setText(QStringLiteral("kept"));
    // The shifted position equals the stored old one, so GetPicture captures nothing, leaving
    // "kept" and the old position at (640, 400).
    w.GetPicture();
    EXPECT_EQ(w.LabelData()->Text(), QStringLiteral("kept"));
    EXPECT_EQ(w.OldActualCursorPositionX, 640);
    EXPECT_EQ(w.OldActualCursorPositiony, 400);
}
