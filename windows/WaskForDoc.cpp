#include "windows/WaskForDoc.h"

#include "localisation/DuzudBasicTexts.h"
#include "magnifier/ModLoupe.h"

#include <QHideEvent>

WaskForDoc::WaskForDoc()
{
    setObjectName(QStringLiteral("WaskForDoc"));
    // A movable modal dialog above the program's floating windows, with a title bar and no button
    // in it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    MinWidth = 64;
    MinHeight = 64;
    setSize(410, 500);
    CenterOnMainScreen();
    // Filled as soon as it is shown, whenever the window manager gives it the focus.
    ActivateOnShow = true;

    auto* heading = new fw::Label(this, QStringLiteral("LabelRac"));
    heading->setGeometry(20, 14, 133, 20);
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setWordWrap(false);
    heading->setTextInteractionFlags(Qt::NoTextInteraction);
    heading->setTextColor(0x000000);
    heading->setAutoFillBackground(true);

    auto* dontAsk = new fw::CheckBox(this, QStringLiteral("CBDontAsk"));
    dontAsk->setGeometry(20, 428, 368, 20);

    auto* list = new fw::TextArea(this, QStringLiteral("TARaccourcis"));
    list->setGeometry(20, 41, 370, 355);
    list->setReadOnly(true);
    list->setAcceptRichText(false);
    list->setTabChangesFocus(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setBackColor(0xD1FEF5);
    list->setTextColor(0x000000);

    auto* askDoc = new fw::CheckBox(this, QStringLiteral("CBAskDoc"));
    askDoc->setGeometry(20, 401, 327, 20);

    auto* ok = new fw::PushButton(this, QStringLiteral("PBOk"));
    ok->setGeometry(165, 460, 80, 20);
    ok->setDefault(true);
    ok->Action = [this] { PBOk_Action(); };

    // The design's tab order: the box that stops the prompt comes before the list.
    QWidget* order[] = { heading, dontAsk, list, askDoc, ok };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void WaskForDoc::PBOk_Action()
{
    ModLoupe::ConsultDoc = CBAskDoc()->Value();
    hide();
}

void WaskForDoc::Event_Activate()
{
    fw::PushButton* ok = PBOk();
    ok->resize(ok->width(), DuzudBasic::PBHeight);
    if (!boxesLoaded_) {
        boxesLoaded_ = true;
        CBAskDoc()->setValue(ModLoupe::ConsultDoc);
        CBDontAsk()->setValue(ModLoupe::DontAskTheDocAtStart);
    }
    fw::TextArea* list = TARaccourcis();
    QFont f = list->font();
    f.setPixelSize(12);
    list->setFont(f);
}

bool WaskForDoc::Event_CancelClose(bool)
{
    // OK is the only way out: the prompt stays up.
    return true;
}

void WaskForDoc::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous())
        boxesLoaded_ = false;
    fw::Window::hideEvent(e);
}
