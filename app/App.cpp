/*
 * Ties the application object into the framework. Instance and Exists find it by casting the
 * framework's current application. Constructor installs the callbacks that the update check and
 * the about box reach back through. The open, close and unhandled-failure events hand off to the
 * start-up sequence, DoClose and a message box.
 */
#include "app/App.h"

#include "app/StartupSequence.h"
#include "app/VersionTitle.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "localisation/DuzudBasicTexts.h"
#include "update/SparkleModule.h"
#include "windows/AboutDlg.h"

App::App() = default;
App::~App() = default;

App& App::Instance()
{
    // A current application of any other type gives the same nil-object failure as having none.
    auto* a = dynamic_cast<App*>(fw::Application::Current());
    if (!a)
        throw fw::NilObjectException("no application object");
    return *a;
}

bool App::Exists() { return dynamic_cast<App*>(fw::Application::Current()) != nullptr; }

void App::Constructor()
{
    LongVersion = ::LongVersion();
    // The update check refreshes the network information through the application object.
    SparkleModule::RefreshNetworkInterface = [] {
        // Both callbacks test Exists first, so once no App is current they do nothing or give an
        // empty text instead of raising.
        if (App::Exists())
            App::Instance().GetNetworkInterface();
    };
    // The about box shows the application's local address.
    AboutDlg::LocalAddress = [] { return App::Exists() ? App::Instance().IPAdress : QString(); };
}

void App::Event_Open() { StartupSequence::Run(); }

bool App::Event_CancelClose() { return DoClose(); }

bool App::Event_UnhandledException(const std::exception&)
{
    fw::MsgBox(DuzudBasic::StrVeryBadError);
    return true;
}

void App::Event_Activate() {}
void App::Event_Deactivate() {}

void App::UpdateMenus() {}

bool App::DoClose()
{
    UpdateMenus();
    fw::Application::Quit(0);
    return false;
}
