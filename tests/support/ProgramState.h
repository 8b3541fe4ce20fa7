// A fresh program state for each test: module values at their initial values, a registered
// application object with the file types, and no main window yet.
#pragma once
#include "app/App.h"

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

private:
    std::unique_ptr<App> app_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { state_ = std::make_unique<ProgramState>(); }
    void TearDown() override { state_.reset(); }
    App& app() { return state_->app(); }

private:
    std::unique_ptr<ProgramState> state_;
};

} // namespace testx
