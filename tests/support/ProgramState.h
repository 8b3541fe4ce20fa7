// A fresh program state for each test: module values at their initial values, the program's own
// early start-up (file types, the registered application object, the command table) and no main
// window yet; a home and configuration folder of the test's own, and openers that only write down
// the documents and web addresses to open.
#pragma once
#include "app/App.h"
#include "support/Openers.h"
#include "support/QtPrinters.h"
#include "support/UserHome.h"

#include <gtest/gtest.h>
#include <memory>

namespace testx {

// The resources folder of the built program.
QString resourcesFolder();

class ProgramState {
public:
    ProgramState();
    ~ProgramState();
    App& app() { return *app_; }
    UserHome& home() { return home_; }
    Openers& openers() { return openers_; }

private:
    UserHome home_;
    Openers openers_;
    std::unique_ptr<App> app_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { state_ = std::make_unique<ProgramState>(); }
    void TearDown() override { state_.reset(); }
    App& app() { return state_->app(); }
    UserHome& home() { return state_->home(); }
    Openers& openers() { return state_->openers(); }
    // Puts the program in that language (0 English, 1 French, 2 German; any other index is none).
    static void localise(int32_t langage);
    // The start-up as a user who declined the documentation prompt; then its main window is placed
    // at (left, 120), at its designed size, on the X server too (a failure is fatal to the test).
    void startPlaced(int left);

private:
    std::unique_ptr<ProgramState> state_;
};

} // namespace testx
