// A time bound on every test of a test program, and on the set-ups around the tests (a suite's
// SetUpTestSuite and TearDownTestSuite, the global test environments). A test still running after
// the bound (60 s, or VITRASCOPE_TEST_BOUND seconds) fails: its name is written out as ended, every
// process below the test program is killed (those that the test started, their children, and the
// children that they left behind, which come back to the test program), and the test program
// starts again in its place with the tests that have not run yet, from the state that it had when
// it started: the environment, the working folder, the umask, the resource limits, the blocked and
// ignored signals. So one test stuck for ever neither hangs the run, nor hides the results of the
// tests after it, nor hands them what it changed. A suite whose set-up sticks fails, and the
// program starts again with the suites after it; a global set-up or tear-down that sticks ends the
// program. At the end, the failures of every start of the run are listed together, and the exit
// status says that a test failed.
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

// First thing in main, before GoogleTest reads its flags: notes the program's arguments and the
// state of the process, to start again with them, and takes back the processes that its children
// leave behind.
void noteStart(int argc, char** argv);
// After GoogleTest has read its flags: starts watching the tests.
void boundEveryTest();
// After the tests: stops watching, lists the failures of the earlier starts of this run with those
// of this one, and returns the exit status, failed when any start had a failure.
int boundedResult(int result);

} // namespace testx
