// A benchmark that runs once and reports the time that it measures itself (processor time), in
// milliseconds: for measures too costly to repeat.
#pragma once
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

inline void registerOneShot(const std::string& name, std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
