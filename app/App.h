// The application object: the preferences values and file location, the network data, the printer
// metrics and the handlers of the 23 menu commands. One instance, reached through App::Instance().
#pragma once
#include "framework/Application.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace fw {
class FolderItem;
class Picture;
class PrinterSetup;
class Window;
} // namespace fw

class App : public fw::Application {
public:
    App();
    ~App() override;

    // The registered application object; the nil-object failure when there is none.
    static App& Instance();
    static bool Exists();

    QString PreferencesFileName;
    int32_t PrefVersion = 1;
    double Longueur = 0.0;
    double Scale = 0.0;
    double DefaultLength = 0.0;
    int32_t Unit = 0;
    QString IPAdress;
    QString MACAdress;
    QString SubnetMask;
    bool PrinterExist = false;
    int32_t PageTop = 0;
    int32_t PageLeft = 0;
    int32_t PageHeight = 0;
    int32_t PageWidth = 0;
    int32_t PrintableHeightInPixels = 0;
    int32_t PrintableWidthInPixels = 0;
    int32_t Orientation = 0;
    int32_t VirtualPaperHeightInit_InPixels = 0;
    int32_t VirtualPaperWidthInit_InPixels = 0;
    QString PrefFile;
    bool SomeThingHasChanged = false;
    double HPixelsPerMM = 0.0;
    double VPixelsPerMM = 0.0;
    int32_t HorizontalResolution = 0;
    int32_t VerticalResolution = 0;
    QString PrefsFolder;
    bool Quitter = false;
    bool PreferencesFileInUse = false;
    // What this run knows of the preferences file's troubles (PreferencesFile.cpp): the code of the
    // failure to make its folder at start-up; the code of the failure that kept the file from being
    // read (while it is not 0, nothing writes over the file); and, while the start-up runs, the code
    // of the failure it has shown (one message for one cause: a start-up write that fails the same
    // way says nothing more).
    int32_t PrefsFolderError = 0;
    int32_t PrefsUnreadable = 0;
    bool PrefsStartingUp = false;
    int32_t PrefsFailureShown = 0;
    int32_t ToolShifHFullScreen = 0;
    int32_t ToolShifV = 0;
    int32_t ToolShifH = 0;
    bool QuitDone = false;
    int32_t WindowBarHeight = 0;
    // The printer setup that the printer metrics come from, made by the printer utilities.
    std::shared_ptr<fw::PrinterSetup> PtrSp;

    // Framework events.
    void Event_Open() override;
    bool Event_CancelClose() override;
    bool Event_UnhandledException(const std::exception& e) override;
    void Event_Activate() override;
    void Event_Deactivate() override;

    // General commands.
    void _AidePreferences_Action();
    void _AideApropos_Action();
    void _AideHelp_Action();
    void _MenuShowHideTools_Action();
    void _MenuCheckUpdate_Action();
    void _MenuShortCuts_Action();
    void _MenuHome_Action();

    // Measuring commands.
    void _Menu1_Action();
    void _Menu2_Action();
    void _Menu4_Action();
    void _Menu8_Action();
    void _ZoomGrow_Action();
    void _ZoomShrink_Action();
    void _MenuShowLength_Action();
    void _MenuFixeOrg_Action();
    void _MenuFixeExtremity_Action();
    void _MenuCopyColor_Action();
    void _MenuUndoShift_Action();
    void _MenuSetScale_Action();
    void _MenuAddPoint_Action();
    void _MenuShowParcours_Action();
    void _MenuReticuleOnOff_Action();
    void _MenuSavePictAs_Action();

    // Does nothing (printer and window utilities keep it as a hook).
    void UpdateMenus();

    // Records the address, hardware address and subnet mask of the first connected interface, or
    // the placeholders when there is none, it cannot be read or the network is not connected;
    // shows the about box's two web labels only while the network is connected, and hides the box.
    void GetNetworkInterface();

    // The printer metrics of the default printer for the orientation in force; without a printer
    // (or when it fails) 72 dots per inch and a printable area of 559 x 783 (783 x 559 in
    // landscape), and PrinterExist false.
    void DefaultPrinter();
    // The printer's page-setup dialog: confirmed, the metrics and the orientation that the user
    // chose; cancelled, nothing changes; without a printer, the values of DefaultPrinter's failure.
    void PrinterSetUp();

    // Gives the window a new backdrop of its own size at the main screen's depth, with the picture
    // cut about its centre to the window's proportions and scaled to fill it. A missing picture or
    // window, or a size of 0, changes nothing.
    void SetBgkPicture(const std::shared_ptr<fw::Picture>& picture, fw::Window* window);

    // The current date and time in the user's regional format: the long date for "long", the short
    // date for "short" (in any case), each followed by a blank and the long time; else an empty text.
    QString GetDateTimeStr(const QString& kind) const;

    // The preferences file: read once at start-up (created when missing, rewritten after a read
    // failure), written whole after the preferences dialog and the documentation prompt. The
    // writer returns false when the file could not be written (the failure has been reported).
    void ReadPreferences();
    bool WritePreferences();
    // The preferences command: the preferences dialog, its outcome applied.
    void DoPrefs();

    // Opens the help document of the language in force with the desktop's viewer, or its copy on
    // the maker's web site when it cannot.
    void DoHelp();
    // The file-error message of the file's error code, unless it is 0 (or the code allowed);
    // true when nothing was reported.
    bool AfficheFileError(const fw::FolderItem& file);
    bool AfficheFileError(const fw::FolderItem& file, int32_t allowed);
    // The file-error message of a code, in a caution box titled with the warning word.
    void TrouveFileErreur(const fw::FolderItem& file, int32_t code);
    // Does nothing.
    void ReadThisFile(const fw::FolderItem& file);

    // The quit step: asks the framework to quit with exit code 0; never cancels (returns false).
    bool DoClose();

    void Constructor();
};
