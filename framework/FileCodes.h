// The error codes of file operations, as the program's file objects report them: 0 no error,
// 100 to 105 the errors the program names, any other the system's error number of the failed call.
#pragma once

namespace fw::FileCode {

constexpr int NoError = 0;
constexpr int DestDoesNotExist = 100;
constexpr int FileNotFound = 101;
constexpr int AccessDenied = 102;
constexpr int NotEnoughMemory = 103;
constexpr int FileInUse = 104;
constexpr int InvalidName = 105;

// The code of a failed system call from its error number. Never 0: a failure that left no error
// number is an input/output error.
int OfSystemError(int error);

} // namespace fw::FileCode
