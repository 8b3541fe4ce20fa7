// The about box: the icon, the local network address, the version, the copyright line, a short
// description, the maker's site for updates with a link to its products page, an invitation to
// write to the author with a mail link, and the system's version and name. Shown modally by the
// About command; OK and the close box hide it, and the instance keeps its texts and the network
// labels' visibility for the next showing. Its title, lines and layout are made anew each time it
// opens or becomes the active window.
#pragma once
#include "framework/Controls.h"
#include "framework/Shapes.h"
#include "framework/Window.h"

#include <QString>
#include <functional>

class AboutDlg : public fw::Window, public fw::Implicit<AboutDlg> {
    Q_OBJECT
public:
    AboutDlg();

    // The local network address that the box shows (the application's), filled by the program.
    static inline std::function<QString()> LocalAddress;

    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }
    fw::Label* STCopyright() const { return control<fw::Label>("STCopyright"); }
    fw::Label* STVersion() const { return control<fw::Label>("STVersion"); }
    fw::Label* STLocalIP() const { return control<fw::Label>("STLocalIP"); }
    fw::ImageWell* ImageWell1() const { return control<fw::ImageWell>("ImageWell1"); }
    fw::Label* STUpdate() const { return control<fw::Label>("STUpdate"); }
    fw::Label* STURL() const { return control<fw::Label>("STURL"); }
    fw::TextArea* EFAbout() const { return control<fw::TextArea>("EFAbout"); }
    fw::Label* STemailTo() const { return control<fw::Label>("STemailTo"); }
    fw::Label* STmailName() const { return control<fw::Label>("STmailName"); }
    fw::Label* STSystem() const { return control<fw::Label>("STSystem"); }
    fw::Label* STSystemName() const { return control<fw::Label>("STSystemName"); }

    void PBOk_Action();
    bool STURL_MouseDown(int x, int y);
    void STURL_MouseEnter();
    void STURL_MouseExit();
    bool STmailName_MouseDown(int x, int y);
    void STmailName_MouseEnter();
    void STmailName_MouseExit();
    void STSystem_Open();
    void STSystemName_Open();
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

    // The title, the lines of the current texts and the layout of the lower controls.
    void Init();

private:
    void CreateControls();
};
