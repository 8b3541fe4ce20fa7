// The magnifier at the screen's edges with the running timer and the real keyboard: an arrow key
// held at an edge takes the view beyond it, where the view turns grey and the magnifier goes on;
// Ctrl+Z and a move of the pointer bring back the live view, without touching the window.
#include "MagnifierFixture.h"
#include "support/WindowPlace.h"

using namespace testx;

namespace {

struct Edge {
    const char* name;
    const char* key;
    QPoint at;     // the pointer at the edge
    QPoint along;  // then moved along it
    QPoint in;     // then inside the screen
    int step;      // +1 when the key moves the offset towards larger coordinates
    bool horizontal;
};

int offsetAlong(const MW& w, const Edge& e) { return e.horizontal ? w.MouseOffsetX : w.MouseOffsetY; }

} // namespace

TEST_F(MagnifierTest, AtEveryEdgeAHeldArrowKeyTurnsTheViewGreyAndTheMagnifierGoesOn)
{
    MW& w = MW::Instance();
    KeysUp release;
    ModLoupe::ReticuleOn = false;
    ModLoupe::DocDisplayed = true;
    w.setHeight(245);
    // The keyboard's focus on the main window, for its shortcuts, and the pattern over it.
    ASSERT_TRUE(focusWindow(w));
    ASSERT_TRUE(pattern_.show()) << "the pattern does not cover the screen";
    const int W = w.Cnvs()->width();
    const Edge edges[] = {
        { "left", "Left", { 0, 400 }, { 0, 380 }, { 40, 380 }, -1, true },
        { "right", "Right", { 1279, 400 }, { 1279, 380 }, { 1239, 380 }, +1, true },
        { "top", "Up", { 640, 0 }, { 620, 0 }, { 620, 40 }, -1, false },
        { "bottom", "Down", { 640, 799 }, { 620, 799 }, { 620, 759 }, +1, false },
    };
    for (int zoom : { 1, 2, 4, 8 }) {
        w.ZoomFactor = zoom;
        // The view shows `shown` units, `before` of them before the shifted point: it lies wholly
        // beyond the edge once the offset reaches `beyond`.
        const int before = (W / zoom) / 2, shown = (W + zoom - 1) / zoom;
        for (const Edge& e : edges) {
            SCOPED_TRACE(testing::Message() << e.name << " edge, zoom " << zoom);
            const int beyond = e.step < 0 ? -(shown - before) : before + 1;
            w.Timer1()->setEnabled(false);
            pointTo(e.at.x(), e.at.y());
            (e.horizontal ? w.MouseOffsetX : w.MouseOffsetY) = beyond - 3 * e.step;
            w.Timer1()->setEnabled(true);

            // The held key takes the view beyond the edge, tick by tick.
            testx::keyDown(e.key);
            EXPECT_TRUE(waitUntil([&] { return offsetAlong(w, e) * e.step >= (beyond + 2 * e.step) * e.step; }));
            testx::keyUp(e.key);
            ASSERT_TRUE(waitUntil([&] {
                return !fw::Keyboard::AsyncKeyDown(fw::Keyboard::KeyLeft) && !fw::Keyboard::AsyncKeyDown(fw::Keyboard::KeyRight)
                    && !fw::Keyboard::AsyncKeyDown(fw::Keyboard::KeyUp) && !fw::Keyboard::AsyncKeyDown(fw::Keyboard::KeyDown);
            }));
            // Grey all over, the black of beyond the screen in the status, and the timer running.
            EXPECT_TRUE(waitUntil([&] {
                return w.LabelData()->Text()
                    == expectedStatus(e.at.x(), e.at.y(), w.ZoomVal, w.MouseOffsetX, w.MouseOffsetY, 0);
            })) << w.LabelData()->Text().toStdString();
            const int dx = w.MouseOffsetX, dy = w.MouseOffsetY;
            EXPECT_GE(offsetAlong(w, e) * e.step, beyond * e.step);
            expectView(w.Cnvs()->Backdrop->image(), e.at.x() + dx, e.at.y() + dy, zoom);
            EXPECT_TRUE(w.Timer1()->Enabled());
            // The status follows the pointer meanwhile.
            pointTo(e.along.x(), e.along.y());
            EXPECT_TRUE(waitUntil([&] { return w.LabelData()->Text() == expectedStatus(e.along.x(), e.along.y(), w.ZoomVal, dx, dy, 0); }))
                << w.LabelData()->Text().toStdString();

            // Ctrl+Z and a move of the pointer: the live view again.
            const QRect place = w.geometry();
            testx::keyDown("Control_L");
            testx::tapKey("z");
            testx::keyUp("Control_L");
            EXPECT_TRUE(waitUntil([&] { return w.MouseOffsetX == 0 && w.MouseOffsetY == 0; }));
            pointTo(e.in.x(), e.in.y());
            EXPECT_TRUE(waitUntil([&] {
                return viewDifferences(w.Cnvs()->Backdrop->image(), e.in.x(), e.in.y(), zoom) == 0
                    && w.LabelData()->Text() == expectedStatus(e.in.x(), e.in.y(), w.ZoomVal, 0, 0, patternColor(e.in.x(), e.in.y()));
            })) << w.LabelData()->Text().toStdString();
            EXPECT_EQ(w.geometry(), place);
            EXPECT_TRUE(w.Timer1()->Enabled());
        }
    }
}
