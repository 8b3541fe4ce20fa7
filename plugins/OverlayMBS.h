// A borderless, shaped window floating above ordinary windows, showing one picture through its
// mask. It is shown without activating the application or taking the keyboard focus, and it
// reports the mouse going down on it and the drags that follow. It takes the mouse over its whole
// outline, holes included (a ring takes it in its middle too), while it shows only its picture;
// an overlay told to take no mouse lets it through to the windows below.
// Overlays stay below the program's own windows, its main window aside (fw::Stacking).
#pragma once
#include "framework/Picture.h"

class QWindow;
class OverlayWindow;

class OverlayMBS {
public:
    // A window with a content area of width x height at (left, top), not yet on the screen.
    OverlayMBS(int left, int top, int width, int height, bool windowsNoActivate, bool windowsTopMost);
    virtual ~OverlayMBS();
    OverlayMBS(const OverlayMBS&) = delete;
    OverlayMBS& operator=(const OverlayMBS&) = delete;

    // Setting a picture only stores it; the next UpdateShow shows it.
    fw::PicturePtr Pict;
    fw::PicturePtr Mask;

    int Left() const;
    int Top() const;
    void setLeft(int left);
    void setTop(int top);
    int Width() const;
    int Height() const;

    void UpdateShow();
    void Hide();
    bool isShown() const;

    // Whether the window takes the mouse (it does unless told otherwise). One that does not raises
    // no mouse events: a press on it reaches the window below, another overlay included.
    void setTakesMouse(bool takes);

    // Events: x and y inside the window from its top-left corner.
    virtual bool MouseDown(int x, int y, int modifiers);
    virtual bool MouseDragged(int x, int y, int modifiers);

    // The window itself (tests find it on the screen by it).
    QWindow* window() const;

    // Windows of released overlays are kept, hidden, for the next overlays; this lets them go
    // (the program's end).
    static void ReleaseSpareWindows();
    static int spareWindowCount();

private:
    friend class OverlayWindow;
    OverlayWindow* w_ = nullptr;
};
