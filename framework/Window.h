// Top-level windows of the program. A window's Left and Top are those of its content area in
// global screen units. A size set by the program runs the resize handler (Event_Resized) before
// the assignment returns; a move alone does not, and the window system's own later resize notices
// run it again only when the size really changed. A size that the program set is fixed: a late
// notice of an earlier size changes neither the size nor the place.
//
// A window shown on a screen whose available area does not hold it, its frame included, at the
// size that the program set is shown smaller, as much as the area holds, and in the area: its push
// buttons below the other controls stay in sight at its bottom, with whatever lies below its lowest
// list or text area (the questions that go with the list), and the controls above them scroll.
// Width and Height stay the size that the program set, and the controls keep their places in it. A
// window that the area holds stays as it is.
#pragma once
#include "framework/Exceptions.h"
#include "framework/Picture.h"

#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>

class QEventLoop;

namespace fw {

// The face of the dialogs' controls (the "system font" of their design): the desktop's face at a
// pixel size with which every caption fits its control in English, French and German. The
// application object makes it the program's font when it registers.
QFont DialogFace();

// Where a window's frame goes so that it lies in `area`, moved as little as needed: left or up when
// it sticks out right or below, right or down when it sticks out left or above. A frame larger than
// the area keeps its top-left corner (the title bar) in it. Returns the frame's new top-left.
QPoint KeptInside(const QRect& frame, const QRect& area);

// The size of a window's content area that fits with its frame in `area`: `design` when it fits as
// it is. Otherwise the room that the frame leaves in the area, no larger than the design but for a
// scroll bar `scrollBar` wide (high) beside what is cut in height (below what is cut in width), for
// which it grows where the area leaves room.
QSize FittedSize(const QSize& design, const QMargins& frame, const QRect& area, int scrollBar);

// Fits the program's windows that are not framework windows (message boxes, Qt's dialogs, the
// update framework's window) to the main screen's available area as they are shown: one that the
// area does not hold with its frame is made smaller, as its layout allows, and put in the area.
// The application object starts it.
void WatchScreenFit();

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int w);
    void setHeight(int h);
    void setSize(int w, int h);
    void setBounds(int left, int top, int w, int h);

    int MinWidth = 0, MinHeight = 0;
    int MaxWidth = 32000, MaxHeight = 32000;

    QString Title() const { return windowTitle(); }
    void setTitle(const QString& t) { setWindowTitle(t); }

    // The picture drawn at the window's top-left corner under its controls; none shows the
    // window's own background.
    PicturePtr Backdrop() const { return backdrop_; }
    void setBackdrop(PicturePtr picture);

    // When true, showing the window runs Event_Activate at once, so that a dialog is filled before
    // the window manager gives it the focus (or if it never does); the activation that follows the
    // showing does not run it again.
    bool ActivateOnShow = false;

    // When false, the window is shown at its size whatever the screen (the program sizes and places
    // it for the screen itself).
    bool FitToScreen = true;
    // The window is shown smaller than its size, its controls scrolled (see above).
    bool Fitted() const { return fit_ != nullptr; }

    // Puts the window in the middle of the main screen.
    void CenterOnMainScreen();

    // Makes the window a plain box above the others that the window manager treats as a splash
    // screen (no frame, no place in the task bar) and that shows without taking the focus. Qt's
    // own splash type is not used: showing such a window dispatches every pending event at once,
    // in the middle of whatever shows it.
    void MakeSplash();

    // Redraws the whole window at once, without waiting for the event loop.
    void Refresh() { repaint(); }

    // The window manager's frame around the content area (title bar, borders); none while the
    // window is not framed yet.
    QMargins FrameMargins() const;
    // Moves the window as little as needed for its frame to lie in `area` (KeptInside). While the
    // window manager has not framed it yet, `unframed` stands for the frame it will get.
    void KeepInside(const QRect& area, const QMargins& unframed);

    // Shows the window modally: returns when the window is hidden (its buttons hide it).
    void ShowModal();

    // Showing the window fits it to the screen first.
    void setVisible(bool visible) override;

    // Runs the open handler (the second phase of an implicit instance's creation).
    void runOpen();

    // A control of this window found by its name.
    template <class T>
    T* control(const char* name) const
    {
        T* c = findChild<T*>(QString::fromLatin1(name));
        if (!c)
            throw NilObjectException(std::string("no control ") + name);
        return c;
    }

    // Window events; each runs under the exception guard.
    virtual void Event_Open() {}
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Event_Close() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}

protected:
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // Return and Enter press the window's visible, enabled default push button, Esc its cancel
    // button, if it has one.
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Fit;
    void applySize(int w, int h);
    // Moves the window, its size left as it is.
    void moveTo(int left, int top);
    // Fits the window to the main screen's available area, or shows it at its size again when
    // the area holds it, and places a fitted window in the area; `size`, when given, is the size
    // that the program sets. True when the window is fitted, smaller than that size.
    bool fitToScreen(std::optional<QSize> size = std::nullopt);
    // Lays the controls out in a window of that size, smaller than `design`; puts them back in the
    // window itself at that size.
    void layOutFitted(const QSize& design, const QSize& fitted);
    void unfit();
    // The controls, wherever the fitting put them, in the order of their making.
    QList<QWidget*> fittedControls() const;
    // The window takes that size, the focus back on the control that had it.
    void settle(const QSize& size, QWidget* focused);
    // Once the window manager has framed the shown window: fits it anew for that frame when it is
    // not the one expected.
    void confirmFrame();

    PicturePtr backdrop_;
    std::unique_ptr<Fit> fit_;
    QMargins fitFrame_;         // the frame the window was fitted for
    bool frameSeen_ = false;    // this showing's frame has been read from the window manager
    QSize laidOutSize_;
    bool programMove_ = false;
    QEventLoop* modalLoop_ = nullptr;
    bool opened_ = false;  // resize handling starts with the open handler
    bool activatedByShow_ = false;
};

// The implicit instance of a window class: created on first use in two phases (made and stored,
// then opened), so that an open handler that reaches its own window through Instance() finds it.
template <class T>
class Implicit {
public:
    static T& Instance()
    {
        if (!instance_) {
            T* w = new T();
            instance_ = w;
            QObject::connect(w, &QObject::destroyed, [w] {
                if (instance_ == w)
                    instance_ = nullptr;
            });
            w->runOpen();
        }
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }
    static T* Existing() { return instance_; }
    // Closes and forgets the instance (tests, and the program's end).
    static void Destroy()
    {
        T* w = instance_;
        instance_ = nullptr;
        delete w;
    }

private:
    static inline T* instance_ = nullptr;
};

} // namespace fw
