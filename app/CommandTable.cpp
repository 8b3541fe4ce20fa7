/*
 * Binds menu item names to the App's action methods through a static table of member-function
 * pointers. Each registered closure calls its method on the given object and holds a reference to
 * it, so that object must outlive every registered handler.
 */
#include "app/CommandTable.h"

#include "app/App.h"

namespace CommandTable {

void Register(App& app)
{
    struct Entry {
        const char* item;
        void (App::*handler)();
    };
    // One row per handler and no name twice; the File menu's quit item has no row here.
    static constexpr Entry table[] = {
        { "AidePreferences", &App::_AidePreferences_Action },
        { "AideApropos", &App::_AideApropos_Action },
        { "AideHelp", &App::_AideHelp_Action },
        { "MenuShowHideTools", &App::_MenuShowHideTools_Action },
        { "MenuCheckUpdate", &App::_MenuCheckUpdate_Action },
        { "Menu1", &App::_Menu1_Action },
        { "Menu2", &App::_Menu2_Action },
        { "Menu4", &App::_Menu4_Action },
        { "Menu8", &App::_Menu8_Action },
        { "ZoomGrow", &App::_ZoomGrow_Action },
        { "ZoomShrink", &App::_ZoomShrink_Action },
        { "MenuShowLength", &App::_MenuShowLength_Action },
        { "MenuFixeOrg", &App::_MenuFixeOrg_Action },
        { "MenuFixeExtremity", &App::_MenuFixeExtremity_Action },
        { "MenuCopyColor", &App::_MenuCopyColor_Action },
        { "MenuUndoShift", &App::_MenuUndoShift_Action },
        { "MenuShortCuts", &App::_MenuShortCuts_Action },
        { "MenuSetScale", &App::_MenuSetScale_Action },
        { "MenuAddPoint", &App::_MenuAddPoint_Action },
        { "MenuShowParcours", &App::_MenuShowParcours_Action },
        { "MenuHome", &App::_MenuHome_Action },
        { "MenuReticuleOnOff", &App::_MenuReticuleOnOff_Action },
        { "MenuSavePictAs", &App::_MenuSavePictAs_Action },
    };
    for (const Entry& e : table) {
        // Only the member pointer and the object reference are captured, not the table row.
        auto handler = e.handler;
        app.registerHandler(QString::fromLatin1(e.item), [&app, handler] { (app.*handler)(); });
    }
}

} // namespace CommandTable
