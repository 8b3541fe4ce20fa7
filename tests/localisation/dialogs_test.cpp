// A change of language while the measuring dialogs exist: their titles (and the captions that the
// localisation writes) change at once, also on the screen; the labels that a dialog computes when
// it opens change at its next opening.
#include "app/App.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "support/LocalisationFixture.h"
#include "support/ModalScript.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <gtest/gtest.h>

using testx::LocalisationTest;

namespace {

void setMarker(int k, int x, int y)
{
    TPoint& m = *ModLoupe::Point[size_t(k)];
    m.Set(x, y);
    m.UpdateShow();
    m.Place();
    (k == 0 ? ModLoupe::HasOrigin : ModLoupe::HasExtremity) = true;
}

// Runs the length command; `script` runs while the dialog is up, then OK closes it.
bool whileLengthDialogIsUp(App& app, const std::function<void(WShowLength&)>& script)
{
    WShowLength& dlg = WShowLength::Instance();
    // Shown again, it is activated once its last showing is over.
    EXPECT_TRUE(testx::letGo(dlg));
    // The script runs once the dialog is active (it fills its labels then); a window manager that
    // keeps the focus where it was is asked for it.
    testx::ModalScript driver(&dlg, testx::hasFocusOrAsk, [&](QWidget*) {
        script(dlg);
        testx::clickButton(&dlg, DuzudBasic::StrOk);
    });
    app._MenuShowLength_Action();
    return driver.ran() && !driver.timedOut();
}

} // namespace

TEST_F(LocalisationTest, MeasuringDialogsTakeNewTitlesAtOnceAndNewLabelsAtTheirNextOpening)
{
    MW::Instance();
    localise(0);
    setMarker(0, 100, 200);
    setMarker(1, 250, 120);
    const unsigned long lengthWindow = WShowLength::Instance().winId();

    ASSERT_TRUE(whileLengthDialogIsUp(app(), [&](WShowLength& dlg) {
        EXPECT_TRUE(dlg.LabelOrg()->Text().startsWith("Origin: "));
        EXPECT_TRUE(testx::waitUntil([&] { return testx::windowName(lengthWindow) == "Length"; }));

        localise(1);
        // At once, on the screen too.
        EXPECT_EQ(dlg.Title(), "Longueur");
        EXPECT_TRUE(testx::waitUntil([&] { return testx::windowName(lengthWindow) == "Longueur"; }));
        EXPECT_EQ(WShowScale::Instance().Title(), "Choix d'échelle");
        EXPECT_EQ(WShowScale::Instance().LabelLongReal()->Text(), "Longueur réelle");
        EXPECT_EQ(WShowScale::Instance().LabelUnit()->Text(), "Unité");
        EXPECT_EQ(WShowPath::Instance().Title(), "Données du parcours");
        EXPECT_EQ(WShowPath::Instance().PBErase()->text(), "Effacer le parcours");
        // The labels the dialog computed when it opened stay as they were.
        EXPECT_TRUE(dlg.LabelOrg()->Text().startsWith("Origin: "));
        EXPECT_TRUE(dlg.LabelLentgth()->Text().startsWith("Length: "));
    }));
    EXPECT_FALSE(WShowLength::Instance().isVisible());

    ASSERT_TRUE(whileLengthDialogIsUp(app(), [&](WShowLength& dlg) {
        EXPECT_TRUE(dlg.LabelOrg()->Text().startsWith("Origine: ")) << dlg.LabelOrg()->Text().toStdString();
        EXPECT_TRUE(dlg.LabelExt()->Text().startsWith("Extrémité: "));
        EXPECT_TRUE(dlg.LabelLentgth()->Text().startsWith("Longueur: "));
        EXPECT_TRUE(testx::waitUntil([&] { return testx::windowName(lengthWindow) == "Longueur"; }));
    }));
}
