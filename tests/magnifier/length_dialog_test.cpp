/*
 * Drives the length dialog through the dialog fixture. Markers are set, then the menu action opens
 * the dialog inside runDialog. The callback checks labels and state while the dialog is up and
 * closes it with Ok or Return. Checks after closing confirm that the markers are hidden again and
 * the cursor-position field is reset.
 */
#include "DialogFixture.h"
#include "framework/MessageBox.h"
#include "framework/System.h"
#include "magnifier/WShowLength.h"
#include "support/X11Input.h"

#include <QWindow>
#include <gtest/gtest.h>

using testx::DialogTest;

namespace {

// One case holds the origin and extremity coordinates plus the five label texts expected for them.
struct LengthCase {
    int ox, oy, ex, ey;
    const char *org, *ext, *dx, *dy, *length;
};

} // namespace

TEST_F(DialogTest, LengthDialogShowsPointsExtentsAndLengthWithTheMarkersUp)
{
    // Deltas count both end pixels. For 100 to 250, dx is 150 + 1 = 151, and for 200 to 120, dy is
    // 81. The length is sqrt(151² + 81²) ≈ 171.35, shown as 171.
    const LengthCase cases[] = {
        { 100, 200, 250, 120, "Origin:  100, 200 pixels", "Extremity:  250, 120 pixels", "Delta X:  151 pixels",
          "Delta Y:   81 pixels", "Length:  171 pixels" },
        // Markers on the same point.
        { 640, 400, 640, 400, "Origin:  640, 400 pixels", "Extremity:  640, 400 pixels", "Delta X:    1 pixels",
          "Delta Y:    1 pixels", "Length:    1 pixels" },
        // Horizontal, dx = -99: the sign never shows.
        { 199, 5, 100, 5, "Origin:  199,   5 pixels", "Extremity:  100,   5 pixels", "Delta X:  100 pixels",
          "Delta Y:    1 pixels", "Length:  100 pixels" },
        // Coordinates of four and five characters are shown whole.
        { 0, 0, 1279, 799, "Origin:    0,   0 pixels", "Extremity: 1279, 799 pixels", "Delta X: 1280 pixels",
          "Delta Y:  800 pixels", "Length: 1509 pixels" },
        { -1280, 10, 1279, 10, "Origin: -1280,  10 pixels", "Extremity: 1279,  10 pixels",
          "Delta X: 2560 pixels", "Delta Y:    1 pixels", "Length: 2560 pixels" },
    };
    WShowLength& dlg = WShowLength::Instance();
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.org);
        // A negative origin cannot be reached by the pointer, so the point is set directly and
        // only the extremity goes through setMarker.
        if (c.ox < 0) {
            // A screen left of the main screen: the pointer cannot go there, the point is given.
            ModLoupe::Point[0]->Set(c.ox, c.oy);
            setMarker(1, c.ex, c.ey);
        } else if (c.ox == c.ex && c.oy == c.ey) {
            setMarkersOnOnePoint(c.ox, c.oy);
        } else {
            setMarkers(c.ox, c.oy, c.ex, c.ey);
        }
        // Both markers are hidden first, so the check inside the dialog proves that opening it
        // shows them.
        ModLoupe::Point[0]->Hide();
        ModLoupe::Point[1]->Hide();
        // A value other than -1 here proves that opening the dialog resets the field to -1.
        MW::Instance().OldActualCursorPositionX = 7;
        bool shownWhileUp = false;
        QRect originWindow;
        const bool ran = runDialog(&dlg, [&] { app()._MenuShowLength_Action(); }, [&] {
            EXPECT_EQ(dlg.LabelOrg()->Text(), QString::fromUtf8(c.org));
            EXPECT_EQ(dlg.LabelExt()->Text(), QString::fromUtf8(c.ext));
            EXPECT_EQ(dlg.LabelDx()->Text(), QString::fromUtf8(c.dx));
            EXPECT_EQ(dlg.LabelDy()->Text(), QString::fromUtf8(c.dy));
            EXPECT_EQ(dlg.LabelLentgth()->Text(), QString::fromUtf8(c.length));
            EXPECT_EQ(dlg.PBOk()->Caption(), QStringLiteral("Ok"));
            EXPECT_EQ(MW::Instance().OldActualCursorPositionX, -1);
            shownWhileUp = ModLoupe::Point[0]->isShown() && ModLoupe::Point[1]->isShown();
            originWindow = ModLoupe::Point[0]->window()->geometry();
            // The field is set again just before Ok, so the check after closing proves that
            // closing resets it too.
            MW::Instance().OldActualCursorPositionX = 7;
            EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
        });
        ASSERT_TRUE(ran);
        EXPECT_TRUE(shownWhileUp);
        // The origin marker's window sits 16 pixels up and left of the marked point.
        EXPECT_EQ(originWindow.topLeft(), QPoint(c.ox - 16, c.oy - 16));
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(ModLoupe::Point[0]->isShown());
        EXPECT_FALSE(ModLoupe::Point[1]->isShown());
        EXPECT_EQ(MW::Instance().OldActualCursorPositionX, -1);
        // The markers stay set.
        EXPECT_TRUE(ModLoupe::HasOrigin && ModLoupe::HasExtremity);
        EXPECT_EQ(ModLoupe::Point[1]->P->X, c.ex);
    }
    // The dialog is one object for every opening.
    EXPECT_EQ(&WShowLength::Instance(), &dlg);
}

TEST_F(DialogTest, LengthDialogLooksAsDesignedAndReturnPressesOk)
{
    setMarkers(100, 200, 250, 120);
    WShowLength& dlg = WShowLength::Instance();
    EXPECT_EQ(dlg.size(), QSize(230, 184));
    EXPECT_TRUE(dlg.PBOk()->isDefault());
    EXPECT_EQ(dlg.PBOk()->geometry(), QRect(75, 144, 80, 20));
    // Centred on the main screen.
    EXPECT_NEAR(dlg.geometry().center().x(), 640, 2);
    EXPECT_NEAR(dlg.geometry().center().y(), 400, 2);
    const bool ran = runDialog(&dlg, [&] { app()._MenuShowLength_Action(); }, [&] {
        // A real key goes to the focused window.
        ASSERT_TRUE(testx::waitUntil([&] { return dlg.isActiveWindow(); }));
        testx::tapKey("Return");
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(ModLoupe::Point[0]->isShown());
}

TEST_F(DialogTest, ShowLengthBeforeBothMarkersDoesNothing)
{
    // With no markers, and then with only the origin, the action opens nothing and adds no message
    // box or beep.
    const int boxes = fw::messageBoxCount();
    for (int set = 0; set < 2; ++set) {
        // Neither marker set, then the origin alone.
        if (set == 1)
            setMarker(0, 10, 10);
        const int beeps = fw::beepCount();
        app()._MenuShowLength_Action();
        EXPECT_FALSE(WShowLength::Exists() && WShowLength::Instance().isVisible());
        EXPECT_EQ(fw::messageBoxCount(), boxes);
        EXPECT_EQ(fw::beepCount(), beeps);
    }
}
