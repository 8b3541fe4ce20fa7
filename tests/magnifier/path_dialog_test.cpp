/*
 * Checks the path dialog's figures against the points placed on the screen: the stage count, the
 * length in pixels and the length in the unit, for given scales, from the scale dialog, and at the
 * largest scale that is accepted. PathTest sets a scale directly through giveScale, and opens and
 * reads the dialog with showPath. The path is held in ModLoupe::AStep and ModLoupe::Segment.
 * Erasing it is checked both in those lists and on the screen. The path command refuses with a
 * message when there is no scale or no point.
 */
#include "DialogFixture.h"
#include "framework/MessageBox.h"
#include "magnifier/WShowPath.h"
#include "magnifier/MeasureRules.h"
#include "magnifier/WShowScale.h"
#include "support/ModalDriver.h"
#include "support/PatternWindow.h"
#include "support/ScreenGrab.h"

#include <QGuiApplication>
#include <QPointer>
#include <cmath>
#include <QWindow>
#include <gtest/gtest.h>

using testx::DialogTest;

namespace {

class PathTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The localisation's caption of the erase button.
        WShowPath::Instance().PBErase()->setCaption(QStringLiteral("Clear the path"));
    }

    // Sets the scale the way the scale dialog leaves it, so the path command takes it as
    // calculated. The unit is given with its leading space, and the dialog adds a second space
    // before it: " cm" comes out as ".50  cm".
    static void giveScale(double ech, const char* unit)
    {
        WShowScale::Instance().Ech = ech;
        WShowScale::Instance().ScaleCalculated = true;
        ModLoupe::UnitU = QString::fromUtf8(unit);
    }

    struct Texts {
        QString steps, pixels, unit;
    };
    // Opens the path dialog through its command and reads it.
    Texts showPath()
    {
        WShowPath& dlg = WShowPath::Instance();
        Texts t;
        const bool ran = runDialog(&dlg, [&] { app()._MenuShowParcours_Action(); }, [&] {
            // The labels are read inside the callback, because the dialog is only up while
            // runDialog waits.
            t = { dlg.LabelStepNbr()->Text(), dlg.LabelLengthPixels()->Text(), dlg.LabelLengthUnit()->Text() };
            EXPECT_EQ(dlg.PBOk()->Caption(), QStringLiteral("Ok"));
            EXPECT_EQ(dlg.PBOk()->height(), 20);
            EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
        });
        EXPECT_TRUE(ran);
        EXPECT_FALSE(dlg.isVisible());
        return t;
    }
};

} // namespace

TEST_F(PathTest, PathDialogGivesSegmentsAndLengthInPixelsAndInTheUnit)
{
    struct Case {
        std::vector<QPoint> points;
        double ech;
        const char *steps, *pixels, *unit;
    };
    // Each segment counts its endpoint distance plus one pixel. (0,0)-(3,4) gives 5+1 and
    // (3,4)-(3,10) gives 6+1, so 13 pixels, and 13 × 0.5 = 6.50. One point makes no stage. Two
    // equal points make one stage of 1 pixel. (0,10)-(1279,10) gives 1280 pixels, which the dialog
    // groups with spaces. A zero length shows no digit before the point.
    const Case cases[] = {
        { { { 0, 0 }, { 3, 4 }, { 3, 10 } }, 0.5, "2 Stages", "Length: 13 pixels", "Actual length: 6.50  cm" },
        { { { 200, 200 } }, 0.5, "0 Stages", "Length: 0 pixels", "Actual length: .00  cm" },
        { { { 200, 200 }, { 200, 200 } }, 0.5, "1 Stages", "Length: 1 pixels", "Actual length: .50  cm" },
        { { { 0, 10 }, { 1279, 10 } }, 1000.0, "1 Stages", "Length: 1 280 pixels",
          "Actual length: 1 280 000.00  cm" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        ModLoupe::AStep.clear();
        ModLoupe::Segment.clear();
        for (const QPoint& p : c.points)
            addPoint(p.x(), p.y());
        giveScale(c.ech, " cm");
        const Texts t = showPath();
        EXPECT_EQ(t.steps, QString::fromUtf8(c.steps));
        EXPECT_EQ(t.pixels, QString::fromUtf8(c.pixels));
        EXPECT_EQ(t.unit, QString::fromUtf8(c.unit));
        // Shown again without changes: the same texts.
        const Texts again = showPath();
        EXPECT_EQ(again.steps, t.steps);
        EXPECT_EQ(again.unit, t.unit);
    }
    // The totals are those of the last case, 1280 × 1000.
    EXPECT_EQ(WShowPath::Instance().TotalLenthInPixels, 1280);
    EXPECT_DOUBLE_EQ(WShowPath::Instance().TotalLenthInUnit, 1280000.0);
}

TEST_F(PathTest, PathUsesTheScaleSetInTheScaleDialog)
{
    // L = 400 and the proposed 1000 AU: 2.5 AU per pixel.
    setMarkers(300, 300, 699, 300);
    WShowScale& scale = WShowScale::Instance();
    ASSERT_TRUE(runDialog(&scale, [&] { app()._MenuSetScale_Action(); },
                          [&] { EXPECT_TRUE(testx::clickButton(&scale, QStringLiteral("Ok"))); }));
    addPoint(100, 500);
    addPoint(199, 500);
    const Texts t = showPath();
    EXPECT_EQ(t.pixels, QStringLiteral("Length: 100 pixels"));
    EXPECT_EQ(t.unit, QStringLiteral("Actual length: 250.00  AU"));
}

TEST_F(PathTest, PathCommandAsksForAScaleFirstThenForPoints)
{
    struct Case {
        bool scale;
        int points;
        QString message;  // empty: the dialog opens
    };
    // The scale is checked before the points: with no scale, the message is the same whether there
    // are points or not.
    for (const Case& c : { Case{ false, 0, ModLoupe::StrFixScaleFirst }, Case{ false, 2, ModLoupe::StrFixScaleFirst },
                           Case{ true, 0, ModLoupe::StrNoSteps } }) {
        SCOPED_TRACE(c.message.toStdString());
        ModLoupe::AStep.clear();
        ModLoupe::Segment.clear();
        for (int i = 0; i < c.points; ++i)
            addPoint(100 + 10 * i, 100);
        WShowScale::Instance().ScaleCalculated = c.scale;
        testx::ModalDriver box;
        app()._MenuShowParcours_Action();
        EXPECT_TRUE(box.pressed());
        EXPECT_EQ(box.seenTexts(), QStringList{ c.message });
        EXPECT_FALSE(WShowPath::Instance().isVisible());
    }
}

TEST_F(PathTest, EraseRemovesEveryMarkerAndSegmentAtOnce)
{
    addPoint(100, 100);
    addPoint(300, 120);
    addPoint(320, 400);
    giveScale(1.0, " mm");
    // Three points give three step markers and two segments, so five windows. QPointer turns null
    // if the erase deletes a window instead of hiding it.
    std::vector<QPointer<QWindow>> windows;
    for (auto& m : ModLoupe::AStep)
        windows.emplace_back(m->window());
    for (auto& s : ModLoupe::Segment)
        windows.emplace_back(s->window());
    ASSERT_EQ(windows.size(), 5u);
    for (auto& w : windows)
        ASSERT_TRUE(testx::waitUntil([&] { return w && w->isVisible(); }));
    // The markers are on the screen over the pattern, which shows again once they are gone.
    const QPoint points[] = { { 100, 100 }, { 300, 120 }, { 320, 400 } };
    auto patternAt = [](QPoint p) {
        return fw::fromQRgb(testx::grabScreen(p.x(), p.y(), 1, 1).pixel(0, 0)) == testx::patternColor(p.x(), p.y());
    };
    for (QPoint p : points)
        ASSERT_TRUE(testx::waitUntil([&] { return !patternAt(p); })) << p.x() << "," << p.y();

    WShowPath& dlg = WShowPath::Instance();
    QString pixelsBefore;
    const bool ran = runDialog(&dlg, [&] { app()._MenuShowParcours_Action(); }, [&] {
        pixelsBefore = dlg.LabelLengthPixels()->Text();
        // Clear the path acts while the dialog stays open. The labels are then refreshed to the
        // empty path's figures in place.
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Clear the path")));
        // The path is gone while the dialog stays, its texts unchanged.
        EXPECT_TRUE(ModLoupe::AStep.empty());
        EXPECT_TRUE(ModLoupe::Segment.empty());
        for (auto& w : windows)
            EXPECT_TRUE(!w || !w->isVisible());
        for (QPoint p : points)
            EXPECT_TRUE(testx::waitUntil([&] { return patternAt(p); })) << p.x() << "," << p.y();
        EXPECT_TRUE(dlg.isVisible());
        // The dialog shows the figures of the empty path.
        EXPECT_EQ(dlg.LabelStepNbr()->Text(), QStringLiteral("0 Stages"));
        EXPECT_EQ(dlg.LabelLengthPixels()->Text(), QStringLiteral("Length: 0 pixels"));
        EXPECT_EQ(dlg.LabelLengthUnit()->Text(), QStringLiteral("Actual length: .00  mm"));
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    });
    ASSERT_TRUE(ran);
    // The distances are about 201.998 and 281.71, with one pixel added to each. Their sum, about
    // 483.7, shows as 483.
    EXPECT_EQ(pixelsBefore, QStringLiteral("Length: 483 pixels"));
    // Nothing of the path is left on the screen: no overlay window of the program is mapped.
    testx::pump(50);
    // The two scale markers are overlay windows as well. They stay mapped after the erase; every
    // other overlay window must be hidden.
    for (QWindow* w : QGuiApplication::topLevelWindows())
        EXPECT_FALSE(w->objectName() == QStringLiteral("OverlayMBS") && w->isVisible() && w != ModLoupe::Point[0]->window()
                     && w != ModLoupe::Point[1]->window());
    // No path is left to measure, and the next point starts a new path at index 0.
    {
        testx::ModalDriver box;
        app()._MenuShowParcours_Action();
        EXPECT_EQ(box.seenTexts(), QStringList{ ModLoupe::StrNoSteps });
    }
    addPoint(500, 500);
    ASSERT_EQ(ModLoupe::AStep.size(), 1u);
    // Indexes and the step count start again from zero after the erase.
    EXPECT_EQ(ModLoupe::AStep[0]->Index, 0);
    EXPECT_EQ(ModLoupe::NbrStep, 1);
    EXPECT_TRUE(ModLoupe::Segment.empty());
}

TEST_F(PathTest, NoScaleTheDialogAcceptsMakesAnEndlessLength)
{
    // The largest scale that the scale dialog accepts for one pixel, over the longest path across
    // the screen and back: a long number, never inf or nan.
    const std::optional<double> largest = Measure::ScaleOf(8e298, 1);
    ASSERT_TRUE(largest);
    EXPECT_FALSE(Measure::ScaleOf(1e307, 1));
    addPoint(0, 0);
    addPoint(1279, 799);
    addPoint(0, 799);
    addPoint(1279, 0);
    giveScale(*largest, " km");
    const Texts t = showPath();
    // Two diagonals of about 1508.06 + 1 pixels each, and the bottom edge of 1279 + 1 pixels, add
    // up to about 4298.1. This shows as 4298.
    EXPECT_EQ(t.pixels, QStringLiteral("Length: 4 298 pixels"));
    EXPECT_TRUE(std::isfinite(WShowPath::Instance().TotalLenthInUnit));
    for (const char* word : { "inf", "nan" })
        EXPECT_FALSE(t.unit.contains(QLatin1String(word), Qt::CaseInsensitive)) << t.unit.toStdString();
    EXPECT_TRUE(t.unit.startsWith(QStringLiteral("Actual length: 343 8")));
    EXPECT_TRUE(t.unit.endsWith(QStringLiteral(".00  km")));
}
