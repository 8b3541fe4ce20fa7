// What the marker benchmarks share: a path built point by point with its markers and segments
// shown, and the process they run in.
#pragma once
#include "app/Modules.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Adds a path point at (x, y), its marker shown, and the segment from the point before it.
inline void addPathPoint(int x, int y)
{
    const int i = int(ModLoupe::AStep.size());
    TPointPtr m = ModLoupe::NewMarker(ModLoupe::PointPicture, i);
    m->Set(x, y);
    m->Place();
    m->UpdateShow();
    ModLoupe::AStep.push_back(m);
    if (i > 0)
        ModLoupe::UpdateSegment(i - 1, i - 1, i);
}

// The benchmarks' main: the program's modules, with the segments' line width and margin that the
// main window gives them, the benchmarks, then the modules released.
inline int runMarkerBenchmarks(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Modules::Initialize();
    ModLoupe::margin = 1;
    ModLoupe::e = 3;
    ModLoupe::Shift = 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    MW::Destroy();
    Modules::Release();
    return 0;
}
