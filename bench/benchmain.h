// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main function of the benchmarks: an application object on the
// offscreen platform (unless another one is asked for), then the benchmarks.
#include <QApplication>
#include <benchmark/benchmark.h>

#define TT_BENCHMARK_MAIN()                                                   \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        QApplication app(argc, argv);                                         \
        benchmark::Initialize(&argc, argv);                                   \
        benchmark::RunSpecifiedBenchmarks();                                  \
        benchmark::Shutdown();                                                \
        return 0;                                                             \
    }
