// The update part's module values that the rest of the program reads or writes.
#pragma once

namespace SparkleModule {

// Check for a newer version at start. False at process start and again just before the
// preferences file is read; the preferences file (its "CheckAtStart" line pair) and the
// preferences dialog set it; the update framework's loading reads it.
inline bool CheckAtStart = false;

} // namespace SparkleModule
