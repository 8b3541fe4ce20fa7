// A main window with its markers, the English texts that the localisation gives the measuring
// dialogs, and helpers to place the markers and run a dialog modally.
#pragma once
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/ModalScript.h"
#include "support/X11Input.h"
#include "support/ProgramState.h"
#include "support/Wait.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <functional>

#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testx {

class MeasuringTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The tests run the dialogs, not the magnifier: the redraw requests stay as written.
        MW::Instance().Timer1()->setEnabled(false);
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

    // Sets the origin (k = 0) or the extremity (k = 1) at a screen point.
    static void setMarker(int k, int x, int y)
    {
        TPoint& m = *ModLoupe::Point[size_t(k)];
        m.Set(x, y);
        m.UpdateShow();
        m.Place();
        (k == 0 ? ModLoupe::HasOrigin : ModLoupe::HasExtremity) = true;
    }
    static void setMarkers(int ox, int oy, int ex, int ey)
    {
        setMarker(0, ox, oy);
        setMarker(1, ex, ey);
    }

    // A fresh user action on the main window (the pointer moving over it), as before a command from
    // the keyboard or the menu: the window manager gives the focus to a window that the program
    // shows after a user action, not to one shown long after the last.
    static void userActs()
    {
        MW& w = MW::Instance();
        static int nudge = 0;
        nudge = 1 - nudge;
        const QPoint target = w.geometry().center() + QPoint(nudge, 0);
        movePointer(target.x(), target.y());
        waitUntil([&] { return QCursor::pos() == target; }, 2000);
        pump(20);
    }

    // Runs `command` (which shows `dialog` modally); `script` runs once the dialog is up (its
    // activation has filled it). False when the script never ran.
    static bool runDialog(QWidget* dialog, const std::function<void()>& command,
                          const std::function<void()>& script)
    {
        ModalScript driver([dialog](QWidget* w) { return w == dialog; },
                           [script](QWidget*) { script(); });
        userActs();
        command();
        return driver.ran() && !driver.timedOut();
    }
};

} // namespace testx
