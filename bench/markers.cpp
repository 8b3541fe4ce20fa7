// Dragging a path marker: each drag step moves the marker and rebuilds the segment overlays on
// either side of it (new pictures, new shaped windows), then the event loop paints them. Run
// under an X server:
//   tests/support/with-x build/bench/bench_markers
#include "MarkerPath.h"

#include <QCursor>

namespace {

// A path of three points with the pointer on the middle one; the segments are `length` long.
TPoint& threePointPath(int length)
{
    MW& w = MW::Instance();
    w.Timer1()->setEnabled(false);
    ModLoupe::AStep.clear();
    ModLoupe::Segment.clear();
    ModLoupe::SegmentColor = 0xFF0000;
    ModLoupe::PointPicture = ModLoupe::CreatePoint(8, 0x00FFFF, true);
    const int cx = 20 + length, cy = 20 + length / 2;
    const QPoint points[] = { { 20, 20 }, { cx, cy }, { 20 + 2 * length, 20 } };
    for (const QPoint& p : points)
        addPathPoint(p.x(), p.y());
    QCursor::setPos(cx, cy);
    QApplication::processEvents();
    TPoint& middle = *ModLoupe::AStep[1];
    middle.Event_MouseDown(0, 0, 0);
    return middle;
}

} // namespace

// One drag step of the middle marker, painted: two segments rebuilt.
static void BM_DragStep(benchmark::State& state)
{
    TPoint& middle = threePointPath(int(state.range(0)));
    MW& w = MW::Instance();
    int step = 0;
    for (auto _ : state) {
        w.MouseOffsetX = (++step & 1);  // the point moves by one pixel, back and forth
        middle.Event_MouseDragged(0, 0, 0);
        QApplication::processEvents();
    }
    w.MouseOffsetX = 0;
}
BENCHMARK(BM_DragStep)->Arg(50)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

// The picture of one segment alone.
static void BM_CreateSegment(benchmark::State& state)
{
    const int length = int(state.range(0));
    for (auto _ : state) {
        auto pic = ModLoupe::CreateSegment(20, 20, 20 + length, 20 + length / 2, 3, 0xFF0000);
        benchmark::DoNotOptimize(pic);
    }
}
BENCHMARK(BM_CreateSegment)->Arg(50)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runMarkerBenchmarks(argc, argv); }
