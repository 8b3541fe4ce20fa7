#include "magnifier/MW.h"

#include "framework/Application.h"
#include "framework/Guard.h"
#include "framework/MenuPresenter.h"
#include "framework/Numbers.h"
#include "framework/Stacking.h"
#include "framework/System.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/ModLoupe.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

MW::MW()
{
    // Menu bar first, then the window's design.
    MenuBar = fw::ProgramMenuBar();
    // No menu bar is shown: the menus open from the window's context menu, shortcuts work anyway.
    new fw::MenuPresenter(this, MenuBar);
    setObjectName(QStringLiteral("MW"));
    // The markers float above the main window as above other programs' windows.
    fw::Stacking::LeaveOut(this);
    // Its size is the magnifier's, and the start-up and the zoom commands keep it on the screen.
    FitToScreen = false;
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setTitle(QStringLiteral("DaDizezo"));
    MinWidth = 10;
    MinHeight = 245;
    MaxWidth = 600;
    MaxHeight = 600;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setSize(600, 620);

    auto* cnvs = new fw::Canvas(this, QStringLiteral("Cnvs"));
    cnvs->setGeometry(10, 45, 580, 567);

    auto* text = new fw::TextArea(cnvs, QStringLiteral("MyTextArea"));
    text->setGeometry(245, 268, 100, 100);
    text->setVisible(false);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette tp = text->palette();
    tp.setColor(QPalette::Base, Qt::white);
    tp.setColor(QPalette::Text, Qt::black);
    text->setPalette(tp);

    auto* label = new fw::Label(this, QStringLiteral("LabelData"));
    // Text size 9 in screen units (9 pixels): the three status lines then fit the label's
    // 163 x 34 on this desktop too; the condensed face keeps the longest line inside it.
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(9);
    label->setFont(f);
    label->setGeometry(10, 6, 163, 34);
    label->setTextColor(0xFFFF00);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(QStringLiteral("Sans_titre"));

    auto* swatch = new fw::Canvas(this, QStringLiteral("LocalCnvs"));
    swatch->setGeometry(179, 13, 20, 20);
    swatch->Paint = [this](fw::Graphics& g) { LocalCnvs_Paint(g); };

    auto* timer = new fw::Timer(this, QStringLiteral("Timer1"));
    timer->setPeriod(100);
    timer->setMode(fw::Timer::ModeMultiple);
    timer->Action = [this] { Timer1_Action(); };
    timer->setEnabled(true);

    if (showWhenMade_)
        show();
}

MW& MW::MakeHidden()
{
    const QScopedValueRollback<bool> hidden(showWhenMade_, false);
    return Instance();
}

MW::~MW() = default;

fw::MenuItemPtr MW::MenuItem(const char* name) const
{
    return fw::deref(MenuBar, "the main window has no menu bar").Item(QString::fromLatin1(name));
}

void MW::Event_Open()
{
    LabelData()->setText(QString());
    LocalCnvs()->Backdrop = std::make_shared<fw::Picture>(LocalCnvs()->width(), LocalCnvs()->height(),
                                                          fw::Screen::Depth());
    DoResize();

    // The origin and extremity markers, hidden until their commands show them. Their windows
    // come onto the screen first then: shown and hidden at once here, they would flash at the
    // screen's top-left corner.
    for (int k = 0; k <= 1; ++k) {
        auto marker = ModLoupe::NewMarker(Point_32x32(), 0);
        if (ModLoupe::Point.size() < 2)
            ModLoupe::Point.resize(2);
        ModLoupe::Point[k] = marker;
    }

    ModLoupe::HasOrigin = false;
    ModLoupe::HasExtremity = false;
    ModLoupe::e = 3;
    ModLoupe::Shift = fw::toInt32(3 / 2.0);
    ModLoupe::margin = 1;
    ModLoupe::Rayon = 8;
}

void MW::DoResize()
{
    if (doingResize)
        return;
    doingResize = true;
    // The guard is put back even when a step fails.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{ doingResize };

    fw::Canvas* cnvs = Cnvs();
    const int top = 45;
    const int left = 5;
    const int side = Height() - top - 5;
    cnvs->setGeometry(left, top, side, side);
    setWidth(side + 2 * 5);
    // A new, blank picture for a new size; the next tick draws into it.
    const fw::PicturePtr& backdrop = cnvs->Backdrop;
    if (!backdrop || backdrop->Width() != cnvs->width() || backdrop->Height() != cnvs->height())
        cnvs->Backdrop = std::make_shared<fw::Picture>(cnvs->width(), cnvs->height(), fw::Screen::Depth());
}

void MW::UpdateMenus()
{
    fw::MenuItemPtr items[] = { Menu1(), Menu2(), Menu4(), Menu8() };
    for (auto& item : items)
        item->setChecked(false);
    switch (ZoomFactor) {
    case 1: items[0]->setChecked(true); break;
    case 2: items[1]->setChecked(true); break;
    case 4: items[2]->setChecked(true); break;
    case 8: items[3]->setChecked(true); break;
    default: break;
    }
}

// The application's close handling: its quit step.
bool MW::Event_CancelClose(bool)
{
    return fw::deref(fw::Application::Current(), "no application object").Event_CancelClose();
}

void MW::Event_Moved()
{
    fw::Timer* timer = Timer1();
    if (!timer->Enabled() && ModLoupe::DocDisplayed)
        timer->setEnabled(true);
}

void MW::Event_Resized() { DoResize(); }
void MW::Event_Restore() { DoResize(); }

bool MW::Event_KeyDown(const QString&) { return false; }

void MW::Event_MouseEnter()
{
    if (ModLoupe::CursorDelete)
        setCursor(*ModLoupe::CursorDelete);
    else
        unsetCursor();
}

void MW::Event_MouseExit() { setCursor(Qt::ArrowCursor); }

void MW::keyPressEvent(QKeyEvent* e)
{
    bool handled = false;
    fw::guard([&] { handled = Event_KeyDown(e->text()); });
    if (!handled)
        fw::Window::keyPressEvent(e);
}

void MW::enterEvent(QEnterEvent* e)
{
    fw::Window::enterEvent(e);
    fw::guard([this] { Event_MouseEnter(); });
}

void MW::leaveEvent(QEvent* e)
{
    fw::Window::leaveEvent(e);
    fw::guard([this] { Event_MouseExit(); });
}

void MW::changeEvent(QEvent* e)
{
    fw::Window::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized)
        && (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized))
        fw::guard([this] { Event_Restore(); });
}

void MW::ResetPointAndSegments()
{
    using namespace ModLoupe;
    if (AStep.empty())
        return;
    PointPicture = CreatePoint(Rayon, PointColor, CircleChoice);
    for (int32_t i = 0; i <= UBound(AStep); ++i) {
        TPoint& marker = fw::deref(AStep[i], "empty path entry");
        marker.Pict = PointPicture;
        marker.Mask = PointPicture->Mask(true);
        marker.UpdateShow();
        if (i > 0)
            UpdateSegment(i - 1, i - 1, i);
    }
}
