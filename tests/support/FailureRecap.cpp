/*
 * Collects the first few failed results of each test, with their file, line and the opening lines
 * of their message, and prints them in one block when the test program ends. A GoogleTest listener
 * keeps the current test's name and a count of the failures already shown for it. Nothing is
 * printed when there was no failure.
 */
#include "support/FailureRecap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testx {

namespace {

// The first lines of a failure's message, each cut short.
std::string opening(const char* message)
{
    // At most six lines of a message are kept, each cut to 200 characters with "..." added. A
    // ten-line message thus gives six indented lines and one line of "...".
    constexpr int Lines = 6;
    constexpr size_t LineChars = 200;
    std::string out;
    // A null message is taken as empty, and an empty one gives no lines at all.
    std::string text = message ? message : "";
    size_t start = 0;
    for (int line = 0; line < Lines && start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = text.substr(start, end - start);
        if (piece.size() > LineChars)
            piece = piece.substr(0, LineChars) + "...";
        out += "    " + piece + "\n";
        // This skips the newline. On the last line, end equals the size, so start passes the end
        // and the loop stops.
        start = end + 1;
    }
    if (start < text.size())
        out += "    ...\n";
    return out;
}

class Recap : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        // A failure reported before any test starts is attributed to "the set-up", the initial
        // value of current_.
        current_ = std::string(test.test_suite_name()) + "." + test.name();
        shown_ = 0;
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        // The first failures of a test tell why; the rest mostly follow from them.
        constexpr int PerTest = 4;
        // shown_ counts every failure. The first four are recorded, the fifth adds a single note
        // that more were left out, and from the sixth on nothing is added.
        if (shown_++ == PerTest) {
            recap_ += "  (" + current_ + ": further failures left out)\n";
            return;
        }
        if (shown_ > PerTest)
            return;
        std::string where = result.file_name() ? result.file_name() : "?";
        // A negative line number means GoogleTest has no line for the result, so only the file is
        // given.
        if (result.line_number() >= 0)
            where += ":" + std::to_string(result.line_number());
        recap_ += "  " + current_ + " at " + where + "\n" + opening(result.message());
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        if (recap_.empty())
            return;
        std::printf("[  WHY     ] where and why the tests failed:\n%s", recap_.c_str());
        std::fflush(stdout);
    }

    std::string current_ = "the set-up";
    int shown_ = 0;
    std::string recap_;
};

} // namespace

// GoogleTest's listener list takes ownership of the Recap allocated here and deletes it.
void recapFailuresAtTheEnd()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new Recap);
}

} // namespace testx
