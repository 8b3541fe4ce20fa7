// Every caption of every window is readable whole at the window's designed size, in English, French
// and German: each text against the width of its control, the dialogs filled as a user sees them
// at their widest. A window that the program registers for its captions must have its line in the
// table below (a window added later joins with one line: its name, and what fills it, if anything).
// VITRASCOPE_SHOW_TABLES=1 prints the widths.
#include "app/App.h"
#include "app/VersionTitle.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/LocalisedWindows.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "support/CaptionWidths.h"
#include "support/ProgramState.h"
#include "update/SparkleModule.h"
#include "update/UpdateDlg.h"
#include "update/WLoadUpdate.h"
#include "windows/AboutDlg.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/WaskForDoc.h"

#include <QLocale>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

using testx::ProgramTest;

namespace {

// The origin and extremity as far apart as the test screen allows.
void placeMarkersAcrossTheScreen()
{
    ASSERT_EQ(ModLoupe::Point.size(), 2u);
    ASSERT_TRUE(ModLoupe::Point[0] && ModLoupe::Point[1]) << "the main window made no markers";
    ModLoupe::Point[0]->Set(0, 0);
    ModLoupe::Point[1]->Set(1279, 799);
}

// A path of nine points zigzagging across the screen (about 12 000 pixels) at 2.5 units a pixel.
void longPath()
{
    ModLoupe::AStep.clear();
    for (int i = 0; i < 9; ++i) {
        TPointPtr m = ModLoupe::NewMarker(ModLoupe::PointPicture, i);
        m->Set(i % 2 ? 1279 : 0, i * 799 / 8);
        ModLoupe::AStep.push_back(m);
    }
    WShowScale::Instance().Ech = 2.5;
    ModLoupe::UnitU = QStringLiteral(" ") + ModLoupe::StrArbitraryUnits;
}

struct WindowLine {
    const char* name;
    std::function<fw::Window*()> fill;  // fills the window as a user sees it; null: the captions alone
};

const WindowLine windows[] = {
    { "MW", [] {
         MW& w = MW::Instance();
         w.LabelData()->setText(MW::StatusText(1279, 799, 8, -10, -10, 0x808080));
         return &w;
     } },
    { "WShowLength", [] {
         placeMarkersAcrossTheScreen();
         WShowLength::Instance().Event_Activate();
         return &WShowLength::Instance();
     } },
    { "WShowScale", [] {
         placeMarkersAcrossTheScreen();
         ModLoupe::XUnit = ModLoupe::StrArbitraryUnits;
         ModLoupe::Linit = QStringLiteral("1000");
         WShowScale::Instance().Event_Activate();
         return &WShowScale::Instance();
     } },
    { "WShowPath", [] {
         longPath();
         WShowPath::Instance().Event_Activate();
         return &WShowPath::Instance();
     } },
    { "PrefsDlg", [] {
         // Filled by its own opening, with the longer of the two shape captions.
         PrefsDlg& d = PrefsDlg::Instance();
         d.Init();
         const QString& shape = ModLoupe::StrCirPoints.size() > ModLoupe::StrRectPoints.size() ? ModLoupe::StrCirPoints
                                                                                                : ModLoupe::StrRectPoints;
         d.CBPointsCircular()->setCaption(shape);
         return &d;
     } },
    { "AboutDlg", [] {
         // The placeholder address is the longest the network gives.
         App::Instance().IPAdress = QStringLiteral("???.???.???.???");
         AboutDlg& d = AboutDlg::Instance();
         d.Init();
         return &d;
     } },
    { "WaskForDoc", [] {
         WaskForDoc& d = WaskForDoc::Instance();
         d.Event_Activate();
         return &d;
     } },
    { "SplashScreen", [] {
         // Not captioned by the language chain: filled as the start-up fills it.
         SplashScreen& s = SplashScreen::Instance();
         s.STSplash()->setText(DuzudBasic::StrWelcome + QStringLiteral("\n") + VersionTitle() + QStringLiteral(" !"));
         s.STInfos()->setText(DuzudBasic::StrToStart);
         return &s;
     } },
    { "WLoadUpdate", [] {
         // As activated, with the longest status of a download.
         WLoadUpdate& w = WLoadUpdate::Instance();
         w.Event_Activate();
         w.Result()->setText(SparkleModule::StrDownloadNoSuccess + QStringLiteral(" (Setup.ext, 1 234 567 octets)"));
         return &w;
     } },
    { "UpdateDlg", [] {
         // As a showing activates it (once per showing: a new window, captioned), with no address.
         UpdateDlg::Destroy();
         SparkleModule::SetLangageSparkle();
         UpdateDlg& d = UpdateDlg::Instance();
         d.Event_Activate();
         d.TimerUpdate()->setEnabled(false);
         return &d;
     } },
    { "WEventLog", nullptr },
};

} // namespace

TEST_F(ProgramTest, EveryCaptionOfEveryWindowFitsItsControlInEachLanguage)
{
    MW::Instance();
    ModLoupe::PointPicture = ModLoupe::CreatePoint(8, 0x00FFFF, true);
    // Every window registered for its captions has its line.
    for (const QString& name : LocalisedWindows::Names())
        EXPECT_TRUE(std::any_of(std::begin(windows), std::end(windows), [&](const WindowLine& l) { return name == l.name; }))
            << name.toStdString() << " has no line in the caption-width table";

    const bool show = std::getenv("VITRASCOPE_SHOW_TABLES") != nullptr;
    const struct { int32_t index; const char* locale; } languages[] = { { 0, "en_US" }, { 1, "fr_FR" }, { 2, "de_DE" } };
    for (const auto& lang : languages) {
        SCOPED_TRACE(lang.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(lang.locale)));
        DuzudBasic::Langage = lang.index;
        DuzudBasic::SetLangage();
        for (const WindowLine& line : windows) {
            fw::Window* w = line.fill ? line.fill() : LocalisedWindows::Find(line.name);
            ASSERT_TRUE(w) << line.name;
            for (const testx::CaptionFit& f : testx::captionWidths(*w)) {
                EXPECT_LE(f.needs, f.has) << line.name << "." << f.control.toStdString() << " cuts \""
                                          << f.text.toStdString() << "\"";
                if (show)
                    std::cout << lang.locale << " | " << line.name << "." << f.control.toStdString() << " | "
                              << f.text.toStdString() << " | " << f.needs << " | " << f.has << "\n";
            }
        }
    }
    QLocale::setDefault(QLocale::system());
    ModLoupe::Point[0]->Hide();
    ModLoupe::Point[1]->Hide();
}
