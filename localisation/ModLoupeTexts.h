// Texts of the current language kept by module ModLoupe (the magnifier and the measuring tools).
// Empty until the first localisation; ModLoupe::SetLangageLoupe is their writer.
#pragma once
#include <QString>

namespace ModLoupe {

inline QString StrShouldBe1;
inline QString StrShouldBe2;
inline QString StrNoScaleSeg;
inline QString StrFixScaleFirst;
inline QString StrNoSteps;
inline QString StrSaveLocation;
inline QString StrSaveAction;
inline QString StrArbitraryUnits;
inline QString StrRectPoints;
inline QString StrCirPoints;
inline QString StrScale;
inline QString LabelOrgText;
inline QString LabelExtText;
inline QString LabelDxText;
inline QString LabelDyText;
inline QString LabelLentgthText;
inline QString LabelRealLentgthText;
inline QString StrEtapes;

} // namespace ModLoupe
