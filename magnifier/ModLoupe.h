// The measuring state: markers, path, scale outcome, marker look and settings; with the texts of
// the magnifier and the measuring tools (ModLoupeTexts.h).
#pragma once
#include "framework/Color.h"
#include "framework/Picture.h"
#include "localisation/ModLoupeTexts.h"
#include "magnifier/TPoint.h"

#include <QCursor>
#include <QString>
#include <memory>
#include <vector>

class QClipboard;

namespace ModLoupe {

// Lists are indexed from 0; their upper bound is size() - 1 (-1 when empty).
inline std::vector<TPointPtr> Point;   // 0 the origin, 1 the extremity
inline std::vector<TPointPtr> AStep;   // the path's markers
inline std::vector<TSegmentPtr> Segment;  // entry k joins path points k and k + 1
inline int32_t NbrStep = 0;
inline bool HasOrigin = false;
inline bool HasExtremity = false;
inline bool ScaleCalculated = false;
inline QString UnitU;
inline QString XUnit;
inline QString Linit;

// Marker look.
inline int32_t Rayon = 0;
inline fw::Color PointColor = 0;
inline fw::Color SegmentColor = 0;
inline bool CircleChoice = false;
inline int32_t e = 0;
inline int32_t margin = 0;
inline int32_t Shift = 0;
inline fw::PicturePtr PointPicture;
inline fw::PicturePtr myPict;

// Settings and flags.
inline bool ReticuleOn = true;
inline int32_t ColorCode = 0;  // 0 hexadecimal, 1 decimal
inline bool DontAskTheDocAtStart = false;
inline bool ConsultDoc = true;
inline bool DocDisplayed = false;
inline std::shared_ptr<QCursor> CursorDelete;
inline QClipboard* MyClipBoard = nullptr;

// The masked picture of a path point: a disc (circular) or a square of side 2 x radius in colour c.
fw::PicturePtr CreatePoint(int32_t radius, fw::Color c, bool circular);
// The masked picture of the line from (x1, y1) to (x2, y2), drawn with a t x t pen in colour c,
// with a blank border of `margin` around it.
fw::PicturePtr CreateSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t t, fw::Color c);
// Replaces segment overlay k by a new one showing the line from path point i to path point j.
void UpdateSegment(int32_t k, int32_t i, int32_t j);
// Rebuilds the path segments on either side of path position i: the one ending there, the one
// starting there (those that exist).
void RebuildSegmentsAround(int32_t i);
// A marker showing pict at path position index (TPoint::Make), dragged with the magnifier's
// arrow-key offset and rebuilding the segments on either side of its position at each drag step.
TPointPtr NewMarker(const fw::PicturePtr& pict, int32_t index);

// Gives every property its initial value (process start; tests).
void Initialize();
// Lets every object and text go (process end); markers close their windows.
void Release();

template <class T>
int32_t UBound(const std::vector<T>& list) { return int32_t(list.size()) - 1; }

} // namespace ModLoupe
