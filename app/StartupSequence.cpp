#include "app/StartupSequence.h"

#include "app/App.h"
#include "app/DisplayRatio.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"

namespace StartupSequence {

void Run()
{
    App& app = App::Instance();
    app.PrefVersion = 8;
    DuzudBasic::CheckRetina();
    MW::Instance();
    ModLoupe::DocDisplayed = true;
}

} // namespace StartupSequence
