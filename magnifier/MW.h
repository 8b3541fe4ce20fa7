// The main window: a small window floating above all others that shows the live magnified view
// around the pointer, the three-line status text and the colour swatch.
#pragma once
#include "framework/Color.h"
#include "framework/Controls.h"
#include "framework/Menu.h"
#include "framework/System.h"
#include "framework/Window.h"
#include "magnifier/CaptureGeometry.h"
#include "magnifier/MagnifiedView.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class MW : public fw::Window, public fw::Implicit<MW> {
    Q_OBJECT
public:
    MW();
    ~MW() override;

    // The program's start makes the main window hidden, and the start-up shows it once it has its
    // place and size: shown at once, it would come onto the screen at its designed size and where
    // the window manager puts it first. A main window made otherwise shows at once.
    static MW& MakeHidden();

    bool doingResize = false;
    int32_t MouseOffsetX = 0;
    int32_t MouseOffsetY = 0;
    int32_t ZoomFactor = 1;
    fw::Color ReticleColor = 0;
    fw::Color LocalColor = 0;
    int32_t ZoomVal = 0;
    int32_t OrigineX = 0, OrigineY = 0;
    int32_t ExtremityX = 0, ExtremityY = 0;
    int32_t OldActualCursorPositionX = -1, OldActualCursorPositiony = -1;
    int32_t ActualCursorPositionX = 0, ActualCursorPositionY = 0;
    fw::Color NewReticleColor = 0;

    // The window's menu bar: the shared MainMenuBar.
    fw::MenuItemPtr MenuBar;

    // Controls, found by name.
    fw::Canvas* Cnvs() const { return control<fw::Canvas>("Cnvs"); }
    fw::TextArea* MyTextArea() const { return control<fw::TextArea>("MyTextArea"); }
    fw::Label* LabelData() const { return control<fw::Label>("LabelData"); }
    fw::Canvas* LocalCnvs() const { return control<fw::Canvas>("LocalCnvs"); }
    fw::Timer* Timer1() const { return control<fw::Timer>("Timer1"); }

    // Menu items of the window's menu bar, found by name (the nil-object failure when missing).
    fw::MenuItemPtr MenuItem(const char* name) const;
    fw::MenuItemPtr Menu1() const { return MenuItem("Menu1"); }
    fw::MenuItemPtr Menu2() const { return MenuItem("Menu2"); }
    fw::MenuItemPtr Menu4() const { return MenuItem("Menu4"); }
    fw::MenuItemPtr Menu8() const { return MenuItem("Menu8"); }

    // Control handlers (the magnifier's tick and the swatch's paint). The canvas paints its
    // backdrop, the tick's picture, and nothing else.
    void LocalCnvs_Paint(fw::Graphics& g);
    void Timer1_Action();
    void GetPicture();

    // Window events.
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Moved() override;
    void Event_Resized() override;
    void Event_Restore();
    bool Event_KeyDown(const QString& key);
    void Event_MouseEnter();
    void Event_MouseExit();

    // Square layout: the canvas follows the window's height and the window's width follows it.
    void DoResize();
    // Check mark on the zoom item of ZoomFactor.
    void UpdateMenus();
    // The next tick captures and draws anew, wherever the pointer is.
    void RequestRedraw() { OldActualCursorPositionX = -1; }

    // The reticle and its graduations over the magnified picture.
    void DrawGraduations();
    // Samples the colour at the shifted pointer into LocalColor, ReticleColor and NewReticleColor.
    // (The tick takes it from its own capture.)
    void GetLocalColor();

    // The three lines of LabelData: pointer, zoom, offset and the colour in decimal and hexadecimal.
    static QString StatusText(int32_t mx, int32_t my, int32_t zoomVal, int32_t dx, int32_t dy, fw::Color c);

    // Re-skins every path marker and rebuilds every segment after the marker look changed.
    void ResetPointAndSegments();
    // Saves the magnified picture as a JPEG file chosen in a save dialog.
    void SavePictureAs();

protected:
    // The tick's capture picture, kept from tick to tick, the rectangle it was taken of, and where
    // the pointer was then.
    fw::PicturePtr capturePicture_;
    CaptureRect captured_;
    std::optional<QPoint> lastMouse_;
    // What the canvas's backdrop shows: the capture above, drawn with these settings. A tick draws
    // only the part of the backdrop that changed, and nothing when nothing did.
    struct Shown {
        bool valid = false;
        std::weak_ptr<fw::Picture> backdrop;
        CaptureRect rect;
        int32_t zoom = 0;
        bool reticle = false;
        fw::Color reticleColor = 0;
    } shown_;
    MagnifiedView::ReticleDrawing reticle_;
    // The colour the swatch was last asked to show.
    std::optional<fw::Color> swatchShown_;
    // What the status text was last made of, and the text.
    struct Status {
        int32_t mx, my, zoomVal, dx, dy;
        fw::Color colour;
        bool operator==(const Status&) const = default;
    };
    std::optional<Status> statusShown_;
    QString statusText_;

    // The colour of the screen at (x, y): from the tick's capture when it holds that point.
    fw::Color SampledColor(int32_t x, int32_t y) const;
    // LocalColor and the two colours made from it.
    void SetLocalColor(fw::Color c);
    // Captures the rectangle into the capture picture (`changed`: its pixels that differ from what
    // it held); false when nothing of the screen is in it. A capture that fails throws.
    bool Capture(const CaptureRect& r, QRect* changed);
    // The arrow keys, read once per tick: each held key shifts the magnified point by one unit,
    // opposite keys cancel; the next tick uses the new offset.
    void ReadArrowKeys(fw::System::Glance& glance);
    // Draws the part `area` of the view anew into the backdrop, and asks for its repaint.
    void DrawView(fw::Canvas& cnvs, const QRect& area);

    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

    static inline bool showWhenMade_ = true;
};
