// Texts of the current language kept by module SparkleModule (the update part). Empty until the
// first localisation; SparkleModule::SetLangageSparkle is their writer.
#pragma once
#include <QString>

namespace SparkleModule {

inline QString StrSparkleInitError;
inline QString StrNotWebConnected;
inline QString StrVersionNumbers;
inline QString StrBadFormat;
inline QString StrOr;
inline QString StrWebPatient;
inline QString StrTheSearch;
inline QString StrNotASuccess;
inline QString StrDescriptionFile;
inline QString StrWasNotFound;
inline QString StrDownloadNoSuccess;
inline QString StrDownloadSuccess;

} // namespace SparkleModule
