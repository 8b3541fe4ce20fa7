#include "app/StartupSequence.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/PreferenceTable.h"
#include "app/PreferencesLocation.h"
#include "app/VersionTitle.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "localisation/Language.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "update/SparkleModule.h"
#include "windows/PrefsDlg.h"

#include <QGuiApplication>
#include <cmath>

namespace StartupSequence {

namespace {

// Centres the main window, sizes it to the square root of 2 times its minimum size and moves it
// to the right edge. Its top stays the one computed with the height it had before, unless that
// leaves the title bar above the screen (a small screen): the window is kept on the screen.
void PlaceMainWindow(App& app)
{
    using namespace fw::Screen;
    app.WindowBarHeight = 20;
    MW& w = MW::Instance();
    w.setLeft(CentredLeft(AvailableLeft(), AvailableWidth(), w.Width()));
    w.setTop(CentredTop(AvailableTop(), app.WindowBarHeight, AvailableHeight(), w.Height()));
    // The window keeps its width tied to its height: the width is read after the height is set.
    w.setWidth(OpeningSize(w.MinWidth));
    w.setHeight(OpeningSize(w.MinHeight));
    w.setLeft(RightEdgeLeft(AvailableLeft(), AvailableWidth(), w.Width()));
    // Until the window manager frames the window, its title bar is taken as the allowance above.
    w.KeepInside(AvailableRect(), QMargins(0, app.WindowBarHeight, 0, 0));
}

// The preferences dialog's buttons go 10 below its lowest check box, and the dialog ends 20 below
// them.
void PlacePreferencesButtons()
{
    PrefsDlg& prefs = PrefsDlg::Instance();
    const QWidget* lowest = prefs.CBDontAsk();
    fw::PushButton* ok = prefs.PBOk();
    fw::PushButton* cancel = prefs.PBCancel();
    ok->move(ok->x(), lowest->y() + lowest->height() + 10);
    cancel->move(cancel->x(), ok->y());
    prefs.setHeight(ok->y() + ok->height() + 20);
}

} // namespace

int32_t CentredLeft(int32_t availableLeft, int32_t availableWidth, int32_t width)
{
    return fw::toInt32(availableLeft + (double(availableWidth) - width) / 2);
}

int32_t CentredTop(int32_t availableTop, int32_t windowBarHeight, int32_t availableHeight, int32_t height)
{
    return fw::toInt32(double(availableTop) + windowBarHeight + (double(availableHeight) - height) / 2);
}

int32_t OpeningSize(int32_t minimum) { return fw::toInt32(minimum * std::sqrt(2.0)); }

int32_t RightEdgeLeft(int32_t availableLeft, int32_t availableWidth, int32_t width)
{
    return fw::toInt32(double(availableLeft) + availableWidth - width - 20);
}

void SetDefaults(App& app)
{
    namespace Table = PreferenceTable;
    app.DefaultLength = Table::Longueur.fallback;
    app.Longueur = app.DefaultLength;
    DuzudBasic::Langage = Table::Langage.fallback;
    app.Unit = Table::Unit.fallback;
    app.Orientation = Table::Orientation.fallback;
}

void SetPreferencesDefaults()
{
    namespace Table = PreferenceTable;
    SparkleModule::CheckAtStart = Table::CheckAtStart.fallback;
    ModLoupe::CircleChoice = Table::CircleChoice.fallback;
    ModLoupe::PointColor = Table::PointColor.fallback;
    ModLoupe::SegmentColor = Table::SegmentColor.fallback;
}

void Run()
{
    App& app = App::Instance();
    const QString versionTitle = VersionTitle();
    app.PrefVersion = PreferenceTable::FormatVersion;
    MenuTools()->setVisible(true);
    // The splash screen's backdrop is given here once the program has its splash screen.
    DuzudBasic::CheckRetina();
    PlaceMainWindow(app);
    PreferencesLocation::Locate(app);

    // Defaults, then the language of the system.
    SetDefaults(app);
    DuzudBasic::Langage = AutoLangModule::GetAutomaticLangage();
    DuzudBasic::SetLangage();
    PlacePreferencesButtons();

    // Defaults that the preferences file may override, then the file.
    SetPreferencesDefaults();
    app.ReadPreferences();
    app.Scale = app.Longueur / 500;
    DuzudBasic::SetLangage();
    // The splash screen is shown here, then the printer and the network are read.

    MW::Instance().setTitle(versionTitle);
    MenuShowHideTools()->setVisible(false);
    // The update framework, and the check at start when the preferences ask for it.
    SparkleModule::InitSparkle();

    // The clipboard that the colour copy writes to; nothing is written to it now, so whatever
    // the system clipboard holds stays there.
    ModLoupe::MyClipBoard = QGuiApplication::clipboard();
    // The documentation prompt is shown here unless the user declined it.
    ModLoupe::DocDisplayed = true;
    // The path markers' picture, in the shape and colour the preferences gave.
    ModLoupe::PointPicture = ModLoupe::CreatePoint(ModLoupe::Rayon, ModLoupe::PointColor, ModLoupe::CircleChoice);
    ModLoupe::XUnit = ModLoupe::StrArbitraryUnits;
    ModLoupe::Linit = QStringLiteral("1000");
}

} // namespace StartupSequence
