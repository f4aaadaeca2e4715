/*
 * Defines a macro that expands to the benchmark program's main(). It picks the offscreen platform
 * only when QT_QPA_PLATFORM is unset, so a platform chosen by the caller is kept. It builds the
 * QApplication before any benchmark runs, so benchmarks that make widgets have an application
 * object. It then initialises, runs and shuts down Google Benchmark, and always returns 0.
 */
#pragma once
// main() of the benchmarks that need widgets: a QApplication on the offscreen
// platform around Google Benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>

// The QApplication is given argc and argv before benchmark::Initialize, so Qt sees the command
// line first and Google Benchmark parses what is left.
#define QM_BENCHMARK_MAIN_WITH_WIDGETS()                                                                   \
    int main(int argc, char **argv)                                                                        \
    {                                                                                                      \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                       \
        QApplication app(argc, argv);                                                                      \
        benchmark::Initialize(&argc, argv);                                                                \
        benchmark::RunSpecifiedBenchmarks();                                                               \
        benchmark::Shutdown();                                                                             \
        return 0;                                                                                          \
    }
