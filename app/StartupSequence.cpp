#include "app/StartupSequence.h"

#include "app/App.h"
#include "app/DocumentationPrompt.h"
#include "app/MainMenuBar.h"
#include "app/PreferenceTable.h"
#include "app/PreferencesLocation.h"
#include "app/VersionTitle.h"
#include "framework/Guard.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "update/SparkleModule.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"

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

// The splash screen's white texts in the language read from the preferences: the welcome line and
// the version title, and the hint; then the splash shows, and its one-second timer runs.
void ShowSplash(const QString& versionTitle)
{
    SplashScreen& splash = SplashScreen::Instance();
    splash.STSplash()->setTextColor(0xFFFFFF);
    splash.STSplash()->setText(DuzudBasic::StrWelcome + fw::EndOfLine() + versionTitle + QStringLiteral(" !"));
    splash.STInfos()->setText(DuzudBasic::StrToStart);
    splash.STInfos()->setTextColor(0xFFFFFF);
    splash.setVisible(true);
    splash.TimerSplash()->setEnabled(true);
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
    // A step that fails is reported (only the first: one message for the whole start-up) and the
    // next step runs, so that the program starts with every step that could be done.
    fw::GuardOnce step;
    const QString versionTitle = VersionTitle();
    // While the start-up runs, a trouble with the preferences file is shown once, however many of
    // its steps meet it.
    app.PrefsStartingUp = true;
    app.PrefsFailureShown = 0;
    step([&] {
        app.PrefVersion = PreferenceTable::FormatVersion;
        MenuTools()->setVisible(true);
    });
    // The splash screen is made, hidden, with its backdrop cut to its size.
    step([&] { app.SetBgkPicture(ADog(), &SplashScreen::Instance()); });
    step([&] {
        DuzudBasic::CheckRetina();
        PlaceMainWindow(app);
    });
    // The main window comes onto the screen at its place, with the working title it was made with
    // (the version title follows at the end of the start-up).
    step([] { MW::Instance().setVisible(true); });
    step([&] { PreferencesLocation::Locate(app); });

    // Defaults, then the language of the system.
    step([&] {
        SetDefaults(app);
        DuzudBasic::Langage = AutoLangModule::GetAutomaticLangage();
        DuzudBasic::SetLangage();
    });
    step(PlacePreferencesButtons);

    // Defaults that the preferences file may override, then the file and its language.
    step([&] {
        SetPreferencesDefaults();
        app.ReadPreferences();
        app.Scale = app.Longueur / 500;
    });
    step([] { DuzudBasic::SetLangage(); });

    // The splash goes on its own; start-up does not wait for it.
    step([&] { ShowSplash(versionTitle); });
    step([&] { app.DefaultPrinter(); });
    step([&] { app.GetNetworkInterface(); });
    step([&] {
        MW::Instance().setTitle(versionTitle);
        MenuShowHideTools()->setVisible(false);
    });
    // The update framework, and the check at start when the preferences ask for it.
    step(SparkleModule::InitSparkle);

    // The clipboard that the colour copy writes to; nothing is written to it now, so whatever
    // the system clipboard holds stays there.
    step([] { ModLoupe::MyClipBoard = QGuiApplication::clipboard(); });
    step([&] { DocumentationPrompt::AtStart(app); });

    // Start-up is done, whatever failed before: moving the main window restarts its magnifier.
    ModLoupe::DocDisplayed = true;
    // The path markers' picture, in the shape and colour the preferences gave.
    step([] { ModLoupe::PointPicture = ModLoupe::CreatePoint(ModLoupe::Rayon, ModLoupe::PointColor, ModLoupe::CircleChoice); });
    step([] {
        ModLoupe::XUnit = ModLoupe::StrArbitraryUnits;
        ModLoupe::Linit = QStringLiteral("1000");
    });
    app.PrefsStartingUp = false;
}

} // namespace StartupSequence
