// The main window: a small window floating above all others that shows the live magnified view
// around the pointer, the three-line status text and the colour swatch.
#pragma once
#include "framework/Color.h"
#include "framework/Controls.h"
#include "framework/Menu.h"
#include "framework/Window.h"

#include <QString>
#include <cstdint>

class MW : public fw::Window, public fw::Implicit<MW> {
    Q_OBJECT
public:
    MW();
    ~MW() override;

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

    // Control handlers (the magnifier's tick and paint).
    void Cnvs_Paint(fw::Graphics& g);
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
    void GetLocalColor();

    // The three lines of LabelData: pointer, zoom, offset and the colour in decimal and hexadecimal.
    static QString StatusText(int32_t mx, int32_t my, int32_t zoomVal, int32_t dx, int32_t dy, fw::Color c);

    // Re-skins every path marker and rebuilds every segment after the marker look changed.
    void ResetPointAndSegments();
    // Saves the magnified picture as a JPEG file chosen in a save dialog.
    void SavePictureAs();

protected:
    // The tick's capture picture, kept from tick to tick.
    fw::PicturePtr capturePicture_;

    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
};
