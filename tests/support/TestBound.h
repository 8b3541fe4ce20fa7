// A time bound on every test of a test program. A test still running after the bound (60 s, or
// VITRASCOPE_TEST_BOUND seconds) fails: its name is written out as ended, the processes it started
// are killed, and the test program starts again in its place with the tests that have not run yet,
// so that one test stuck for ever neither hangs the run nor hides the results of the tests after
// it. The program's exit status then says that a test failed.
#pragma once
#include <string>

namespace testx {

// A shorter bound for one step of the test in progress that runs on the test's own thread (a
// parser, a layout, a blocking transfer), which no wait of the test can interrupt: a step that does
// not end in time ends the test as the test's own bound does, naming the step.
class StepBound {
public:
    StepBound(int timeoutMs, std::string what);
    ~StepBound();
    StepBound(const StepBound&) = delete;
    StepBound& operator=(const StepBound&) = delete;
};

// Before GoogleTest reads its flags: notes the program's arguments, to start again with them.
void noteArguments(int argc, char** argv);
// After GoogleTest has read its flags: starts watching the tests.
void boundEveryTest();
// After the tests: stops watching; the exit status, failed when a test of this run or of an
// earlier start of the program had to be ended.
int boundedResult(int result);

} // namespace testx
