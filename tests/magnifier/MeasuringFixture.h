// A program state for the measuring tools: the command table registered, the main window open on
// the right of the screen, the marker look of the start-up, and a full-screen pattern behind
// everything so that what the overlays leave transparent is known.
#pragma once
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/PatternWindow.h"
#include "support/ProgramState.h"
#include "support/ScreenGrab.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QCursor>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace testx {

class MeasuringTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        pattern_ = std::make_unique<ScreenPattern>();
        ASSERT_TRUE(pattern_->show()) << "the pattern does not cover the screen";
        MW& w = MW::Instance();
        ASSERT_EQ(ModLoupe::Point.size(), 2u);
        ASSERT_TRUE(ModLoupe::Point[0] && ModLoupe::Point[1]) << "the main window made no markers";
        ASSERT_TRUE(placeWindow(w, 900, 100, w.Width(), 346));
        // No tick meanwhile: the tests watch the redraw request themselves.
        w.Timer1()->setEnabled(false);
        ModLoupe::PointColor = 0x00FFFF;
        ModLoupe::SegmentColor = 0xFF0000;
        ModLoupe::CircleChoice = true;
        ModLoupe::PointPicture = ModLoupe::CreatePoint(ModLoupe::Rayon, ModLoupe::PointColor, ModLoupe::CircleChoice);
    }
    void TearDown() override
    {
        if (buttonHeld_)
            buttonUp(1);
        pattern_.reset();
        ProgramTest::TearDown();
    }

    // Puts the pointer there and waits until the program sees it there.
    static void pointerAt(int x, int y)
    {
        movePointer(x, y);
        ASSERT_TRUE(waitUntil([&] { return QCursor::pos() == QPoint(x, y); }));
    }

    // A drag with the real mouse from one place to another, in small steps; after each step the
    // program has handled the move (the marker's point has followed).
    void drag(TPoint& marker, QPoint from, QPoint to, int steps = 10)
    {
        pointerAt(from.x(), from.y());
        const TPt start = *marker.P;
        // The grip is taken when the program handles the press: no move before that.
        marker.DragX = marker.DragY = std::numeric_limits<int32_t>::min();
        buttonDown(1);
        buttonHeld_ = true;
        ASSERT_TRUE(waitUntil([&] { return marker.DragX == from.x() - start.X && marker.DragY == from.y() - start.Y; }))
            << "the press did not reach the marker";
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            movePointer(at.x(), at.y());
            const QPoint moved = at - from;
            ASSERT_TRUE(waitUntil([&] {
                return marker.P->X == start.X + moved.x() && marker.P->Y == start.Y + moved.y();
            })) << "step " << i;
        }
        // The release reaches the program before any later pointer event.
        buttonUp(1);
        buttonHeld_ = false;
    }

    // How many opaque pixels of the overlay's picture the screen does not show at its place (the
    // part of it on the screen).
    static int differencesOnScreen(const OverlayMBS& o)
    {
        const QImage& pict = o.Pict->image();
        const QImage& mask = o.Mask->image();
        const QImage screen = grabScreen(o.Left(), o.Top(), pict.width(), pict.height());
        int diff = 0;
        for (int y = 0; y < pict.height(); ++y)
            for (int x = 0; x < pict.width(); ++x)
                if (qGray(mask.pixel(x, y)) < 128 && QRect(0, 0, 1280, 800).contains(o.Left() + x, o.Top() + y)
                    && (screen.pixel(x, y) & 0xFFFFFF) != (pict.pixel(x, y) & 0xFFFFFF))
                    ++diff;
        return diff;
    }

    std::unique_ptr<ScreenPattern> pattern_;
    bool buttonHeld_ = false;
};

} // namespace testx
