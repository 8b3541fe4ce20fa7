/*
 * These tests cover the main window and its start-up state apart from the live magnifier. They
 * check the square canvas that setHeight lays out, the doingResize guard, the two hidden markers
 * and the values set when the window opens, and marker offsets derived from the marker picture's
 * size. They also check the zoom menu check marks and the restart of a stopped timer when the
 * window moves. The opening test shows the markers exist only once MW::Instance() is first asked
 * for.
 */
#include "framework/MessageBox.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/ProgramState.h"
#include "support/Wait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testx::ProgramTest;

TEST_F(ProgramTest, DoResizeMakesTheCanvasSquareAndTheWindowFollow)
{
    MW& w = MW::Instance();
    struct Case { int height, canvas, width; };
    // The canvas is a square of height minus 50 at (5, 45), and the window is 10 wider than it.
    // For example, a height of 245 gives a 195 canvas and a 205 window, and the backdrop follows
    // the canvas size.
    for (const Case& c : { Case{ 245, 195, 205 }, Case{ 346, 296, 306 }, Case{ 600, 550, 560 } }) {
        w.setHeight(c.height);
        EXPECT_EQ(w.Height(), c.height);
        EXPECT_EQ(w.Cnvs()->geometry(), QRect(5, 45, c.canvas, c.canvas)) << c.height;
        EXPECT_EQ(w.Width(), c.width) << c.height;
        ASSERT_TRUE(w.Cnvs()->Backdrop);
        EXPECT_EQ(w.Cnvs()->Backdrop->Width(), c.canvas);
        EXPECT_EQ(w.Cnvs()->Backdrop->Height(), c.canvas);
    }
}

TEST_F(ProgramTest, DoResizeStartedWhileAnotherRunsChangesNothing)
{
    MW& w = MW::Instance();
    w.setHeight(346);
    const auto backdrop = w.Cnvs()->Backdrop;
    const QRect canvas = w.Cnvs()->geometry();
    // Setting the flag by hand makes setHeight leave the canvas and backdrop as they are and the
    // flag still set. Clearing it afterwards lets later resizes work.
    w.doingResize = true;
    w.setHeight(600);
    EXPECT_EQ(w.Cnvs()->geometry(), canvas);
    EXPECT_EQ(w.Cnvs()->Backdrop, backdrop);
    EXPECT_TRUE(w.doingResize);
    w.doingResize = false;
}

TEST_F(ProgramTest, OpeningMakesTwoHiddenMarkersAndTheMarkerLook)
{
    // Before the window exists, Point already has two empty entries and Rayon and e are 0. Opening
    // the window fills all of them.
    ASSERT_EQ(ModLoupe::Point.size(), 2u);
    EXPECT_FALSE(ModLoupe::Point[0]);
    EXPECT_FALSE(ModLoupe::Point[1]);
    EXPECT_EQ(ModLoupe::Rayon, 0);
    EXPECT_EQ(ModLoupe::e, 0);

    MW& w = MW::Instance();
    ASSERT_TRUE(ModLoupe::Point[0]);
    ASSERT_TRUE(ModLoupe::Point[1]);
    EXPECT_NE(ModLoupe::Point[0], ModLoupe::Point[1]);
    for (auto& m : ModLoupe::Point) {
        EXPECT_EQ(m->Index, 0);
        // The offsets are minus half of the 32 x 32 marker picture.
        EXPECT_EQ(m->OffsetX, -16);
        EXPECT_EQ(m->OffsetY, -16);
        EXPECT_FALSE(m->isShown());
        EXPECT_EQ(m->Pict, Point_32x32());
        ASSERT_TRUE(m->Mask);
    }
    EXPECT_FALSE(ModLoupe::HasOrigin);
    EXPECT_FALSE(ModLoupe::HasExtremity);
    EXPECT_EQ(ModLoupe::e, 3);
    EXPECT_EQ(ModLoupe::Shift, 1);
    EXPECT_EQ(ModLoupe::margin, 1);
    EXPECT_EQ(ModLoupe::Rayon, 8);
    EXPECT_EQ(w.ZoomFactor, 1);
    EXPECT_EQ(w.ZoomVal, 0);
    EXPECT_EQ(w.MouseOffsetX, 0);
    EXPECT_EQ(w.MouseOffsetY, 0);
    EXPECT_EQ(w.OldActualCursorPositionX, -1);
    EXPECT_EQ(w.LabelData()->Text(), QString());
    EXPECT_EQ(w.Title(), QStringLiteral("DaDizezo"));
    EXPECT_TRUE(w.Timer1()->Enabled());
    EXPECT_EQ(w.Timer1()->Period(), 100);
    EXPECT_EQ(w.Timer1()->mode(), 2);
    EXPECT_EQ(w.LocalCnvs()->Backdrop->Width(), 20);
    EXPECT_FALSE(w.MyTextArea()->isVisible());
    // Asking again gives the same window; the open handler ran once.
    auto origin = ModLoupe::Point[0];
    EXPECT_EQ(&MW::Instance(), &w);
    // The same Point[0] pointer shows that the second Instance call did not run the open handler
    // again.
    EXPECT_EQ(ModLoupe::Point[0], origin);
}

TEST_F(ProgramTest, MarkerOffsetsFollowThePictureSize)
{
    // A 31-pixel-wide picture gives OffsetX -15 (truncation toward zero).
    QTemporaryDir dir;
    // A 31 x 20 picture gives 31 / 2 = 15 and 20 / 2 = 10, negated, as the offsets.
    QImage img(31, 20, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath("Point_32x32.png")));
    BundlePictures::setResourcesFolderForTests(dir.path());
    MW::Instance();
    ASSERT_TRUE(ModLoupe::Point.size() == 2 && ModLoupe::Point[0]);
    EXPECT_EQ(ModLoupe::Point[0]->OffsetX, -15);
    EXPECT_EQ(ModLoupe::Point[0]->OffsetY, -10);
    // The normal resources folder is restored so later tests load the usual pictures.
    BundlePictures::setResourcesFolderForTests(testx::resourcesFolder());
}

TEST_F(ProgramTest, MissingMarkerPictureStillGivesBothMarkers)
{
    // The picture is compiled into the program too: an empty resources folder changes nothing.
    QTemporaryDir dir;
    BundlePictures::setResourcesFolderForTests(dir.path());
    const int boxes = fw::messageBoxCount();
    MW::Instance();
    // An unchanged message box count shows that the missing file was not reported to the user.
    EXPECT_EQ(fw::messageBoxCount(), boxes);
    ASSERT_TRUE(ModLoupe::Point[0]);
    ASSERT_TRUE(ModLoupe::Point[1]);
    EXPECT_EQ(ModLoupe::Point[1]->OffsetX, -16);
    EXPECT_EQ(ModLoupe::Rayon, 8);
    BundlePictures::setResourcesFolderForTests(testx::resourcesFolder());
}

TEST_F(ProgramTest, UpdateMenusChecksTheZoomItemOnly)
{
    MW& w = MW::Instance();
    struct Case { int zoom; const char* checked; };
    // Zooms 3 and 0 have no menu item, so no item may be checked for them.
    for (const Case& c : { Case{ 1, "Menu1" }, Case{ 2, "Menu2" }, Case{ 4, "Menu4" }, Case{ 8, "Menu8" },
                           Case{ 3, nullptr }, Case{ 0, nullptr } }) {
        w.ZoomFactor = c.zoom;
        w.UpdateMenus();
        for (const char* name : { "Menu1", "Menu2", "Menu4", "Menu8" })
            EXPECT_EQ(w.MenuItem(name)->Checked(), c.checked && QByteArray(c.checked) == name)
                << "zoom " << c.zoom << " item " << name;
    }
}

TEST_F(ProgramTest, MovingTheWindowRestartsAStoppedTimerOnlyAfterStartUp)
{
    MW& w = MW::Instance();
    // Running timer: nothing changes.
    w.Event_Moved();
    EXPECT_TRUE(w.Timer1()->Enabled());
    // Stopped, start-up not done: stays stopped.
    w.Timer1()->setEnabled(false);
    ModLoupe::DocDisplayed = false;
    w.Event_Moved();
    EXPECT_FALSE(w.Timer1()->Enabled());
    // Stopped, start-up done: starts; and a real move of the window does it too.
    ModLoupe::DocDisplayed = true;
    w.Event_Moved();
    EXPECT_TRUE(w.Timer1()->Enabled());
    w.Timer1()->setEnabled(false);
    // The window must be shown before the real move. That move must then start the stopped timer
    // through the same handler.
    ASSERT_TRUE(testx::waitUntil([&] { return w.isVisible(); }));
    const QPoint p = w.pos();
    w.move(p.x() + 40, p.y() + 30);
    EXPECT_TRUE(testx::waitUntil([&] { return w.Timer1()->Enabled(); }));
}
