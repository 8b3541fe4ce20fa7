// The update part: the update framework loaded once at start-up, the updater, the check at start
// and on demand, and the update texts that the language chain fills.
#pragma once
#include "localisation/SparkleTexts.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TSUUpdater;

namespace SparkleModule {

// Check for a newer version at start. False at process start and again just before the
// preferences file is read; the preferences file (its "CheckAtStart" line pair) and the
// preferences dialog set it; the update framework's loading reads it.
inline bool CheckAtStart = false;

// The framework is loaded and Sparkle holds the updater (true from the start of InitSparkle on;
// set back to false when the framework cannot be loaded or no updater can be made).
inline bool gSparkleOn = false;
// The program's updater, created once by InitSparkle and released at the end of the program.
inline std::shared_ptr<TSUUpdater> Sparkle;

// The downloader's values: the file it downloaded into (the downloader sets it), then the setup
// name, its extension and the address, which nothing in the program assigns.
inline QString LoadedFile;
inline QString SetupName;
inline QString UpdateExt;
inline QString StrLoadingUpdate;

// The update texts of the language in force are in localisation/SparkleTexts.h.

// Loads the update framework from "Sparkle.framework" beside the executable, creates the updater
// and, when CheckAtStart is true, starts the check that the user sees. Run once by the start-up.
void InitSparkle();
// Starts a check after testing the network: the user-visible one when interactive is true.
void CheckUpdate(bool interactive);
// The check-update command.
void VerifieMiseAJour();

// The application's refresh of its network information (App::GetNetworkInterface), which the
// application object fills in.
inline std::function<void()> RefreshNetworkInterface;

// Gives the module's values their initial values (process start, tests).
void Initialize();
// Releases the updater (ending any check at once) and the update windows; run before the
// application object and the framework go.
void Release();

// Tests give the executable's path that InitSparkle starts from; an empty text stands for an
// executable whose folder cannot be found; nullopt goes back to the real one.
void setExecutableFileForTests(std::optional<QString> path);

} // namespace SparkleModule
