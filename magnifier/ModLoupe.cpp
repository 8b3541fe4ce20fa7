#include "magnifier/ModLoupe.h"

namespace ModLoupe {

namespace {
void clearTexts()
{
    for (QString* s : { &StrShouldBe1, &StrShouldBe2, &StrNoScaleSeg, &StrFixScaleFirst, &StrNoSteps,
                        &StrSaveLocation, &StrSaveAction, &StrArbitraryUnits, &StrRectPoints, &StrCirPoints,
                        &StrScale, &LabelOrgText, &LabelExtText, &LabelDxText, &LabelDyText,
                        &LabelLentgthText, &LabelRealLentgthText, &StrEtapes, &UnitU, &XUnit, &Linit })
        s->clear();
}
} // namespace

void Initialize()
{
    Release();
    Point.assign(2, nullptr);
    NbrStep = 0;
    HasOrigin = false;
    HasExtremity = false;
    ScaleCalculated = false;
    Rayon = 0;
    PointColor = 0;
    SegmentColor = 0;
    CircleChoice = false;
    e = 0;
    margin = 0;
    Shift = 0;
    ReticuleOn = true;
    // The colour notation and the documentation flags are settings of the preferences file: the
    // modules' initial values give them their defaults.
    DocDisplayed = false;
}

void Release()
{
    Point.clear();
    AStep.clear();
    Segment.clear();
    // The overlays' windows kept for reuse go too.
    OverlayMBS::ReleaseSpareWindows();
    PointPicture.reset();
    myPict.reset();
    CursorDelete.reset();
    MyClipBoard = nullptr;
    clearTexts();
}

} // namespace ModLoupe
