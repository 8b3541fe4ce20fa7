// The splash screen: a frameless window centred on the main screen that greets the user at
// start-up with the backdrop picture, the icon, a welcome text with the version title and a hint.
// The start-up sequence fills and shows it; it hides itself one second later, or at once when the
// user clicks anywhere on it (its labels and icon included), and makes sure the main window shows.
// Shown once per run, hidden, never closed.
#pragma once
#include "framework/Controls.h"
#include "framework/Shapes.h"
#include "framework/Window.h"

class SplashScreen : public fw::Window, public fw::Implicit<SplashScreen> {
    Q_OBJECT
public:
    SplashScreen();

    fw::Label* STSplash() const { return control<fw::Label>("STSplash"); }
    fw::Label* STInfos() const { return control<fw::Label>("STInfos"); }
    fw::ImageWell* ImageWell1() const { return control<fw::ImageWell>("ImageWell1"); }
    fw::Timer* TimerSplash() const { return control<fw::Timer>("TimerSplash"); }

    void TimerSplash_Action();
    bool Event_MouseDown(int x, int y);
    // Ends the splash: its timer off, the window hidden, the main window visible.
    void CacheSplashScreen();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
