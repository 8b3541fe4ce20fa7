/*
 * Builds the about box and fills it. The constructor creates the controls in their design places,
 * connects the two link labels' mouse events and sets the tab order, and the system labels get
 * their texts once. Init runs at each open and each activation. It sets the texts from the
 * localisation globals, shows the mail lines, restacks the lower controls from the link label
 * down, and fits the window's height to the OK button. The two link labels open the site and mail
 * addresses; OK and the close box only hide the window.
 */
#include "windows/AboutDlg.h"

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/OpenAddress.h"
#include "localisation/Site.h"
#include "magnifier/BundlePictures.h"
#include "plugins/SystemInformationMBS.h"

namespace {

// Every label of the box starts as one line of centred black plain text that cannot be selected,
// on a filled background.
fw::Label* makeLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* label = new fw::Label(parent, QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setTextColor(0x000000);
    label->setAutoFillBackground(true);
    return label;
}

// A label that opens an address: underlined and blue.
fw::Label* makeLink(QWidget* parent, const char* name, QRect geometry)
{
    fw::Label* link = makeLabel(parent, name, geometry);
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    link->setTextColor(0x0000FF);
    return link;
}

fw::Label* makeSystemLabel(QWidget* parent, const char* name, QRect geometry)
{
    fw::Label* label = makeLabel(parent, name, geometry);
    QFont f = label->font();
    // The system labels use a fixed 12-pixel font instead of the inherited size.
    f.setPixelSize(12);
    label->setFont(f);
    return label;
}

} // namespace

AboutDlg::AboutDlg()
{
    setObjectName(QStringLiteral("AboutDlg"));
    // A movable modal dialog above the program's floating windows, with a close box and no other
    // title-bar button: a minimised modal box would leave the program no window to come back to.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    MinWidth = 64;
    MinHeight = 64;
    setSize(342, 527);
    // Filled as soon as it is shown, whenever the window manager gives it the focus.
    ActivateOnShow = true;
    CreateControls();
}

void AboutDlg::CreateControls()
{
    auto* ok = new fw::PushButton(this, QStringLiteral("PBOk"));
    ok->setGeometry(131, 487, 80, 20);
    ok->setCaption(QStringLiteral("Ok"));
    ok->setDefault(true);
    ok->Action = [this] { PBOk_Action(); };

    fw::Label* copyright = makeLabel(this, "STCopyright", { 20, 200, 302, 20 });
    fw::Label* version = makeLabel(this, "STVersion", { 20, 178, 302, 20 });
    fw::Label* localIP = makeLabel(this, "STLocalIP", { 20, 155, 302, 20 });

    auto* icon = new fw::ImageWell(this, QStringLiteral("ImageWell1"));
    icon->setGeometry(107, 15, 128, 128);
    icon->setImage(Icon120());

    fw::Label* update = makeLabel(this, "STUpdate", { 41, 335, 260, 20 });
    fw::Label* url = makeLink(this, "STURL", { 41, 357, 260, 20 });
    url->setText(QStringLiteral("Marnovelle"));
    url->MouseDown = [this](int x, int y) { return STURL_MouseDown(x, y); };
    url->MouseEnter = [this] { STURL_MouseEnter(); };
    url->MouseExit = [this] { STURL_MouseExit(); };

    auto* about = new fw::TextArea(this, QStringLiteral("EFAbout"));
    about->setGeometry(20, 234, 302, 89);
    about->setReadOnly(true);
    about->setAcceptRichText(false);
    about->setTabChangesFocus(true);
    // The about text scrolls only vertically, with its bar always shown; Tab moves the focus out
    // of it instead of typing a tab.
    about->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    about->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    about->setBackColor(0xCBFCEA);
    about->setTextColor(0x000000);

    fw::Label* emailTo = makeLabel(this, "STemailTo", { 20, 376, 302, 20 });
    fw::Label* mailName = makeLink(this, "STmailName", { 41, 395, 260, 20 });
    mailName->MouseDown = [this](int x, int y) { return STmailName_MouseDown(x, y); };
    mailName->MouseEnter = [this] { STmailName_MouseEnter(); };
    mailName->MouseExit = [this] { STmailName_MouseExit(); };

    fw::Label* system = makeSystemLabel(this, "STSystem", { 28, 419, 294, 20 });
    fw::Label* systemName = makeSystemLabel(this, "STSystemName", { 20, 440, 302, 20 });

    // The keyboard goes through the controls in the order of the design.
    QWidget* order[] = { ok, copyright, version, localIP, icon, update, url, about, emailTo, mailName, system,
                         systemName };
    // Each control is chained to the next: the 12 controls give 11 calls, from OK to the system
    // name.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The two system labels fill themselves once, as they open.
    STSystem_Open();
    STSystemName_Open();
}

void AboutDlg::Init()
{
    // Init runs at every activation as well as at opening, so each showing sets the texts again
    // and redoes the layout below.
    STCopyright()->setText(DuzudBasic::STCopyrightText);
    setTitle(DuzudBasic::AboutDlgTitle + Site::Product + QStringLiteral("..."));
    STVersion()->setText(DuzudBasic::STVersionText
                         + fw::deref(fw::Application::Current(), "no application object").LongVersion);
    // Without a LocalAddress function, the label ends with the colon.
    STLocalIP()->setText(DuzudBasic::STLocalIPText + QStringLiteral(":") + (LocalAddress ? LocalAddress() : QString()));
    STUpdate()->setText(DuzudBasic::STUpdateText);
    EFAbout()->setText(DuzudBasic::AboutStr);
    fw::PushButton* ok = PBOk();
    // Only the height changes, to the shared button height; the width stays at 80.
    ok->resize(ok->width(), DuzudBasic::PBHeight);
    fw::Label* emailTo = STemailTo();
    fw::Label* mailName = STmailName();
    emailTo->setVisible(true);
    mailName->setVisible(true);
    emailTo->setEnabled(true);
    mailName->setEnabled(true);

    // Each top from the current place of the control above it; the mail name overlaps the line
    // above it by 2 units.
    auto setTop = [](QWidget* c, int top) { c->move(c->x(), top); };
    // With the design places and heights of 20, STURL at 357 puts the mail line at 377, the mail
    // name at 395, the system line at 420, its name at 445 and OK at 477. With OK 20 high, the
    // window becomes 517 high.
    setTop(emailTo, STURL()->y() + 20);
    setTop(mailName, emailTo->y() + 18);
    setTop(STSystem(), mailName->y() + mailName->height() + 5);
    setTop(STSystemName(), STSystem()->y() + STSystem()->height() + 5);
    setTop(ok, STSystemName()->y() + 32);
    setHeight(ok->y() + ok->height() + 20);
}

void AboutDlg::PBOk_Action() { hide(); }

bool AboutDlg::STURL_MouseDown(int, int)
{
    DuzudBasic::OpenAddress(DuzudBasic::MarnoSiteURL);
    // Opening the address leaves the box as it is; it does not hide it.
    return false;
}

// The hand cursor marks the link only while the pointer is over it.
void AboutDlg::STURL_MouseEnter() { STURL()->setCursor(Qt::PointingHandCursor); }
void AboutDlg::STURL_MouseExit() { STURL()->setCursor(Qt::ArrowCursor); }

bool AboutDlg::STmailName_MouseDown(int, int)
{
    DuzudBasic::OpenAddress(DuzudBasic::MarnoSiteMail);
    return false;
}

void AboutDlg::STmailName_MouseEnter() { STmailName()->setCursor(Qt::PointingHandCursor); }
void AboutDlg::STmailName_MouseExit() { STmailName()->setCursor(Qt::ArrowCursor); }

void AboutDlg::STSystem_Open() { STSystem()->setText(SystemInformationMBS::OSVersionString()); }
void AboutDlg::STSystemName_Open() { STSystemName()->setText(SystemInformationMBS::OSName()); }

void AboutDlg::Event_Open() { Init(); }
void AboutDlg::Event_Activate() { Init(); }

bool AboutDlg::Event_CancelClose(bool)
{
    // The close box hides the box, as OK does; the instance stays with its texts.
    PBOk_Action();
    // The true result is what keeps the window from being closed, so the next showing reuses this
    // instance.
    return true;
}
