// The measuring dialogs' tests: the measuring tools' program state with the English texts that the
// localisation gives the dialogs, markers and path points set by the real commands at the real
// pointer, and a helper that runs a dialog modally.
#pragma once
#include "MeasuringFixture.h"
#include "localisation/DuzudBasicTexts.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

#include <QWidget>
#include <functional>

namespace testx {

class DialogTest : public MeasuringTest {
protected:
    void SetUp() override
    {
        MeasuringTest::SetUp();
        // The localisation's English texts.
        DuzudBasic::StrOk = QStringLiteral("Ok");
        DuzudBasic::PBHeight = 20;
        DuzudBasic::WriteFileError = QStringLiteral("Write error.");
        ModLoupe::LabelOrgText = QStringLiteral("Origin: ");
        ModLoupe::LabelExtText = QStringLiteral("Extremity: ");
        ModLoupe::LabelDxText = QStringLiteral("Delta X: ");
        ModLoupe::LabelDyText = QStringLiteral("Delta Y: ");
        ModLoupe::LabelLentgthText = QStringLiteral("Length: ");
        ModLoupe::LabelRealLentgthText = QStringLiteral("Actual length: ");
        ModLoupe::StrScale = QStringLiteral("Scale 100 px = ");
        ModLoupe::StrEtapes = QStringLiteral("Stages");
        ModLoupe::StrNoScaleSeg = QStringLiteral("Sorry, but to calculate a scale you must have defined:\n"
                                                 "A point of origin (cmd + O) and an end point (cmd + E)");
        ModLoupe::StrFixScaleFirst = QStringLiteral("Before measuring a path you need to establish the scale.");
        ModLoupe::StrNoSteps = QStringLiteral("No path is defined, its length can not be determined.");
        ModLoupe::StrSaveLocation = QStringLiteral("Choose where to save of your picture");
        ModLoupe::StrSaveAction = QStringLiteral("Saving");
        ModLoupe::StrArbitraryUnits = QStringLiteral("AU");
        // The end of start-up.
        ModLoupe::XUnit = ModLoupe::StrArbitraryUnits;
        ModLoupe::Linit = QStringLiteral("1000");
    }

    // Sets the origin (k = 0) or the extremity (k = 1) with its command, the pointer at (x, y).
    void setMarker(int k, int x, int y)
    {
        pointerAt(x, y);
        if (k == 0)
            app()._MenuFixeOrg_Action();
        else
            app()._MenuFixeExtremity_Action();
        ASSERT_TRUE(ModLoupe::Point[size_t(k)]->P);
        ASSERT_EQ(QPoint(ModLoupe::Point[size_t(k)]->P->X, ModLoupe::Point[size_t(k)]->P->Y), QPoint(x, y));
    }
    void setMarkers(int ox, int oy, int ex, int ey)
    {
        setMarker(0, ox, oy);
        setMarker(1, ex, ey);
    }
    // Both markers on one point: the extremity is set beside the origin and dragged onto it (the
    // command refuses the origin's point).
    void setMarkersOnOnePoint(int x, int y)
    {
        setMarkers(x, y, x + 40, y);
        const QPoint grip = opaquePointOf(*ModLoupe::Point[1]);
        drag(*ModLoupe::Point[1], QPoint(x + 40, y) + grip, QPoint(x, y) + grip);
    }
    // Where the mouse can take a marker: the opaque pixel of its picture nearest to its point, from
    // the point (the picture may be transparent at its centre).
    static QPoint opaquePointOf(const TPoint& m)
    {
        const QImage& mask = m.Mask->image();
        QPoint best;
        int bestDistance = -1;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QPoint d(x + m.OffsetX, y + m.OffsetY);
                const int distance = d.x() * d.x() + d.y() * d.y();
                if (qGray(mask.pixel(x, y)) < 128 && (bestDistance < 0 || distance < bestDistance)) {
                    best = d;
                    bestDistance = distance;
                }
            }
        return best;
    }

    // Appends a path point with its command, the pointer at (x, y).
    void addPoint(int x, int y)
    {
        pointerAt(x, y);
        app()._MenuAddPoint_Action();
    }

    // A fresh user action on the main window, as before a command from the keyboard or the menu.
    static void userActs() { ASSERT_TRUE(userActsOn(MW::Instance())) << "the pointer's move did not reach the program"; }

    // Runs `command` (which shows `dialog` modally); `script` runs once the dialog is up (its
    // activation has filled it). False when the script never ran or the dialog had to be closed.
    static bool runDialog(QWidget* dialog, const std::function<void()>& command,
                          const std::function<void()>& script)
    {
        ModalScript driver(dialog, nullptr, [script](QWidget*) { script(); });
        userActs();
        command();
        return driver.ran() && !driver.timedOut();
    }
};

} // namespace testx
