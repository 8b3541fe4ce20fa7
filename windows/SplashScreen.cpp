#include "windows/SplashScreen.h"

#include "framework/Guard.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/MW.h"

#include <QMouseEvent>

SplashScreen::SplashScreen()
{
    setObjectName(QStringLiteral("SplashScreen"));
    setBackdrop(ADog());
    // A plain box above the other windows, which neither takes the focus from the main window nor
    // gets a place in the task bar.
    MakeSplash();
    MinWidth = 64;
    MinHeight = 64;
    setSize(500, 162);
    setTitle(QString());
    CenterOnMainScreen();

    auto* text = new fw::Label(this, QStringLiteral("STSplash"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(18);
    arial.setBold(true);
    arial.setItalic(true);
    text->setFont(arial);
    text->setGeometry(160, 14, 320, 126);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setTextColor(0x000000);

    // The hint covers the bottom 20 units of the welcome text.
    auto* hint = new fw::Label(text, QStringLiteral("STInfos"));
    // The system's face, regular: nothing of the welcome text's face.
    QFont face = fw::DialogFace();
    face.setBold(false);
    face.setItalic(false);
    hint->setFont(face);
    hint->setGeometry(0, 106, 320, 20);
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(false);
    hint->setTextInteractionFlags(Qt::NoTextInteraction);
    hint->setTextColor(0x000000);

    auto* icon = new fw::ImageWell(this, QStringLiteral("ImageWell1"));
    icon->setGeometry(20, 14, 128, 128);
    icon->setImage(Icon120());

    auto* timer = new fw::Timer(this, QStringLiteral("TimerSplash"));
    timer->setPeriod(1000);
    timer->setEnabled(false);
    timer->setMode(fw::Timer::ModeSingle);
    timer->Action = [this] { TimerSplash_Action(); };
}

void SplashScreen::TimerSplash_Action() { CacheSplashScreen(); }

bool SplashScreen::Event_MouseDown(int, int)
{
    CacheSplashScreen();
    return false;
}

void SplashScreen::CacheSplashScreen()
{
    TimerSplash()->setEnabled(false);
    hide();
    MW::Instance().setVisible(true);
}

void SplashScreen::mousePressEvent(QMouseEvent* e)
{
    // The labels and the icon pass their clicks on to the window.
    const QPoint at = e->position().toPoint();
    fw::guard([&] { Event_MouseDown(at.x(), at.y()); });
    e->accept();
}
