// The measuring commands: zoom, grow and shrink, reticle, shift, origin and extremity, path points
// and the colour copied to the clipboard.
#include "MeasuringFixture.h"

#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/System.h"
#include "magnifier/BundlePictures.h"
#include "support/ModalDriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>

using testx::MeasuringTest;

namespace {

const QString kShouldBe1 = QStringLiteral("The origin must be different from the end.");
const QString kShouldBe2 = QStringLiteral("The end must be different from the origin.");

// The clipboard as another program reads it.
QString clipboardFromOutside()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard") });
    // Our event loop must keep running: the program serves the clipboard to xclip.
    EXPECT_TRUE(testx::waitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 5000));
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

TEST_F(MeasuringTest, ZoomSetsTheFactorTheCheckMarkAndARedraw)
{
    MW& w = MW::Instance();
    struct Case { const char* item; int zoom; };
    // The zoom already in force too: marks updated and a redraw asked for all the same.
    for (const Case& c : { Case{ "Menu2", 2 }, Case{ "Menu8", 8 }, Case{ "Menu8", 8 }, Case{ "Menu4", 4 },
                           Case{ "Menu1", 1 } }) {
        w.OldActualCursorPositionX = 123;
        app().invokeHandler(QString::fromLatin1(c.item));
        EXPECT_EQ(w.ZoomFactor, c.zoom);
        EXPECT_EQ(w.ZoomVal, c.zoom);
        EXPECT_EQ(w.OldActualCursorPositionX, -1);
        for (const char* item : { "Menu1", "Menu2", "Menu4", "Menu8" })
            EXPECT_EQ(w.MenuItem(item)->Checked(), QByteArray(item) == c.item) << c.item << " " << item;
    }
}

TEST_F(MeasuringTest, GrowAndShrinkByTheFourthRootOfTwoWithinTheLimits)
{
    MW& w = MW::Instance();
    struct Case { const char* item; int from; std::vector<int> chain; };
    const Case cases[] = {
        { "ZoomGrow", 411, { 488, 580, 600, 600 } },
        { "ZoomShrink", 346, { 290, 245, 245 } },
        { "ZoomShrink", 600, { 504, 423, 355, 298, 250, 245 } },
    };
    for (const Case& c : cases) {
        w.setHeight(c.from);
        ASSERT_EQ(w.Height(), c.from);
        for (int h : c.chain) {
            w.OldActualCursorPositionX = 123;
            app().invokeHandler(QString::fromLatin1(c.item));
            EXPECT_EQ(w.Height(), h) << c.item;
            EXPECT_EQ(w.Width(), h - 40) << c.item;
            EXPECT_EQ(w.Cnvs()->geometry(), QRect(5, 45, h - 50, h - 50)) << c.item;
            EXPECT_EQ(w.OldActualCursorPositionX, -1) << c.item;
        }
    }
    // The window on the screen follows.
    EXPECT_TRUE(testx::waitUntil([&] {
        const QRect g = w.geometry();
        return g.width() == 205 && g.height() == 245;
    }));
}

TEST_F(MeasuringTest, RedrawRequestOfEachCommand)
{
    MW& w = MW::Instance();
    pointerAt(300, 200);
    struct Case { const char* item; bool redraw; };
    const Case cases[] = {
        { "Menu1", true }, { "Menu2", true }, { "Menu4", true }, { "Menu8", true },
        { "ZoomGrow", true }, { "ZoomShrink", true }, { "MenuReticuleOnOff", true },
        { "MenuUndoShift", true }, { "MenuFixeOrg", true }, { "MenuFixeExtremity", true },
        { "MenuAddPoint", false }, { "MenuCopyColor", false },
    };
    for (const Case& c : cases) {
        w.OldActualCursorPositionX = 123;
        if (QByteArray(c.item) == "MenuFixeExtremity")
            pointerAt(310, 200);
        app().invokeHandler(QString::fromLatin1(c.item));
        EXPECT_EQ(w.OldActualCursorPositionX, c.redraw ? -1 : 123) << c.item;
    }
}

TEST_F(MeasuringTest, ReticleAndShift)
{
    MW& w = MW::Instance();
    EXPECT_TRUE(ModLoupe::ReticuleOn);
    app().invokeHandler(QStringLiteral("MenuReticuleOnOff"));
    EXPECT_FALSE(ModLoupe::ReticuleOn);
    app().invokeHandler(QStringLiteral("MenuReticuleOnOff"));
    EXPECT_TRUE(ModLoupe::ReticuleOn);

    w.MouseOffsetX = 7;
    w.MouseOffsetY = -3;
    app().invokeHandler(QStringLiteral("MenuUndoShift"));
    EXPECT_EQ(w.MouseOffsetX, 0);
    EXPECT_EQ(w.MouseOffsetY, 0);
}

TEST_F(MeasuringTest, OriginAndExtremityAtTheShiftedPointer)
{
    ModLoupe::StrShouldBe1 = kShouldBe1;
    ModLoupe::StrShouldBe2 = kShouldBe2;
    MW& w = MW::Instance();
    TPoint& origin = *ModLoupe::Point[0];
    TPoint& extremity = *ModLoupe::Point[1];
    w.MouseOffsetX = 3;
    w.MouseOffsetY = -2;

    // The origin: the marker's picture centred on the pointer plus the offset, a beep.
    pointerAt(200, 150);
    int beeps = fw::beepCount();
    const int boxes = fw::messageBoxCount();
    app().invokeHandler(QStringLiteral("MenuFixeOrg"));
    EXPECT_EQ(QPoint(w.OrigineX, w.OrigineY), QPoint(203, 148));
    EXPECT_EQ(QPoint(origin.P->X, origin.P->Y), QPoint(203, 148));
    EXPECT_EQ(QPoint(origin.Left(), origin.Top()), QPoint(187, 132));
    EXPECT_TRUE(origin.isShown());
    EXPECT_FALSE(extremity.isShown());
    EXPECT_TRUE(ModLoupe::HasOrigin);
    EXPECT_FALSE(ModLoupe::HasExtremity);
    EXPECT_EQ(fw::beepCount(), ++beeps);
    EXPECT_TRUE(testx::waitUntil([&] { return differencesOnScreen(origin) == 0; }))
        << differencesOnScreen(origin) << " marker pixels differ on the screen";
    // Its transparent corner shows what lies below.
    EXPECT_EQ(testx::grabScreen(187, 132, 1, 1).pixel(0, 0) & 0xFFFFFF, testx::patternColor(187, 132));

    // The extremity at the origin's very point is refused: a message, no beep, nothing changes.
    {
        testx::ModalDriver ok;
        app().invokeHandler(QStringLiteral("MenuFixeExtremity"));
        EXPECT_TRUE(ok.pressed());
        EXPECT_EQ(ok.seenTexts(), QStringList{ kShouldBe2 });
    }
    EXPECT_EQ(fw::messageBoxCount(), boxes + 1);
    EXPECT_EQ(QPoint(w.ExtremityX, w.ExtremityY), QPoint(203, 148));
    EXPECT_FALSE(extremity.P);
    EXPECT_FALSE(extremity.isShown());
    EXPECT_FALSE(ModLoupe::HasExtremity);
    EXPECT_EQ(fw::beepCount(), beeps);

    // Elsewhere it is set.
    pointerAt(260, 190);
    app().invokeHandler(QStringLiteral("MenuFixeExtremity"));
    EXPECT_EQ(QPoint(extremity.P->X, extremity.P->Y), QPoint(263, 188));
    EXPECT_EQ(QPoint(extremity.Left(), extremity.Top()), QPoint(247, 172));
    EXPECT_TRUE(ModLoupe::HasExtremity);
    EXPECT_EQ(fw::beepCount(), ++beeps);

    // The origin where the extremity is: refused.
    {
        testx::ModalDriver ok;
        app().invokeHandler(QStringLiteral("MenuFixeOrg"));
        EXPECT_EQ(ok.seenTexts(), QStringList{ kShouldBe1 });
    }
    EXPECT_EQ(QPoint(origin.P->X, origin.P->Y), QPoint(203, 148));
    EXPECT_EQ(fw::beepCount(), beeps);

    // Once the extremity has been dragged away, that place is free for the origin.
    w.MouseOffsetX = 0;
    w.MouseOffsetY = 0;
    drag(extremity, QPoint(263, 188 + 10), QPoint(263 + 40, 188 + 10 + 25));
    EXPECT_EQ(QPoint(extremity.P->X, extremity.P->Y), QPoint(303, 213));
    EXPECT_EQ(QPoint(extremity.Left(), extremity.Top()), QPoint(287, 197));
    pointerAt(263, 188);
    app().invokeHandler(QStringLiteral("MenuFixeOrg"));
    EXPECT_EQ(QPoint(origin.P->X, origin.P->Y), QPoint(263, 188));
    EXPECT_EQ(fw::beepCount(), ++beeps);
    // And the extremity's new point is now refused for the origin.
    pointerAt(303, 213);
    {
        testx::ModalDriver ok;
        app().invokeHandler(QStringLiteral("MenuFixeOrg"));
        EXPECT_EQ(ok.seenTexts(), QStringList{ kShouldBe1 });
    }
    EXPECT_EQ(QPoint(origin.P->X, origin.P->Y), QPoint(263, 188));
}

TEST_F(MeasuringTest, AddPointAppendsOnlyAMadeMarker)
{
    MW& w = MW::Instance();
    w.MouseOffsetX = -4;
    w.MouseOffsetY = 6;
    pointerAt(500, 500);

    // Without the path-point picture no marker can be made: the failure leaves no entry behind.
    const fw::PicturePtr picture = ModLoupe::PointPicture;
    ModLoupe::PointPicture.reset();
    EXPECT_THROW(app()._MenuAddPoint_Action(), fw::NilObjectException);
    EXPECT_TRUE(ModLoupe::AStep.empty());
    EXPECT_TRUE(ModLoupe::Segment.empty());

    // With it, the path starts at index 0 as if nothing had happened.
    ModLoupe::PointPicture = picture;
    app().invokeHandler(QStringLiteral("MenuAddPoint"));
    ASSERT_EQ(ModLoupe::AStep.size(), 1u);
    TPoint& m = *ModLoupe::AStep[0];
    EXPECT_EQ(m.Index, 0);
    EXPECT_EQ(QPoint(m.P->X, m.P->Y), QPoint(496, 506));
    EXPECT_EQ(QPoint(m.OffsetX, m.OffsetY), QPoint(-8, -8));
    EXPECT_EQ(ModLoupe::NbrStep, 1);
    // A second point at the same place is accepted and joined.
    app().invokeHandler(QStringLiteral("MenuAddPoint"));
    ASSERT_EQ(ModLoupe::AStep.size(), 2u);
    ASSERT_EQ(ModLoupe::Segment.size(), 1u);
    EXPECT_EQ(QRect(ModLoupe::Segment[0]->Left(), ModLoupe::Segment[0]->Top(), ModLoupe::Segment[0]->Width(),
                    ModLoupe::Segment[0]->Height()),
              QRect(494, 504, 5, 5));

    // An odd-sized picture: the offsets are the negated size halved, truncated toward zero.
    ModLoupe::PointPicture = std::make_shared<fw::Picture>(17, 9);
    app().invokeHandler(QStringLiteral("MenuAddPoint"));
    ASSERT_EQ(ModLoupe::AStep.size(), 3u);
    EXPECT_EQ(QPoint(ModLoupe::AStep[2]->OffsetX, ModLoupe::AStep[2]->OffsetY), QPoint(-8, -4));
    EXPECT_TRUE(ModLoupe::AStep[2]->Mask);
}

TEST_F(MeasuringTest, CopyColourPutsTheTextOnTheClipboard)
{
    MW& w = MW::Instance();
    struct Case { QPoint at; int code; const char* text; };
    const Case cases[] = {
        { { 255, 128 }, 0, "hFF,h80,h00" },
        { { 255, 128 }, 1, "255,128,  0" },
        { { 0, 0 }, 1, "  0,  0,  0" },
        { { 0, 0 }, 0, "h00,h00,h00" },
        { { 10, 20 }, 2, "h00,h00,h00" },  // no notation: the text area keeps its text
        { { 300, 513 }, 0, "h2C,h01,h12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pointerAt(c.at.x(), c.at.y());
        // The colour under the pointer, as the magnifier samples it.
        w.GetLocalColor();
        ASSERT_EQ(w.LocalColor, testx::patternColor(c.at.x(), c.at.y()));
        ModLoupe::ColorCode = c.code;
        const int beeps = fw::beepCount();
        app().invokeHandler(QStringLiteral("MenuCopyColor"));
        EXPECT_EQ(fw::beepCount(), beeps + 1);
        EXPECT_EQ(w.MyTextArea()->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(clipboardFromOutside(), QString::fromLatin1(c.text));
    }
}

TEST_F(MeasuringTest, CopyColourWithNothingToCopyLeavesTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    ModLoupe::ColorCode = 5;
    app().invokeHandler(QStringLiteral("MenuCopyColor"));
    EXPECT_EQ(MW::Instance().MyTextArea()->Text(), QString());
    EXPECT_EQ(clipboardFromOutside(), QStringLiteral("kept"));
}
