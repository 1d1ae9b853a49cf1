// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's background drawn on a 1920 x 1080 picture.
#include "benchmain.h"
#include "shell/background.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// Times noir::DrawBackground on a 1920 x 1080 picture, first over the whole surface, then with the
// canvas given only the region around the panel. Both cases use the same geometry, so their
// difference shows what the region changes.
static void BM_Background1920x1080(benchmark::State& state)
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    noir::BackgroundGeometry g{1920, 1080, 1080, (1080 - 393) / 2, 393};
    for (auto _ : state) {
        // The canvas is made anew in each pass, so its construction and Refresh count in the
        // measured time.
        ui::ImageCanvas canvas(&img);
        noir::DrawBackground(canvas, g, ui::clNavy);
        canvas.Refresh();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_Background1920x1080)->Unit(benchmark::kMillisecond);

// As the main menu first paints it: around its panel.
static void BM_Background1920x1080AroundThePanel(benchmark::State& state)
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    noir::BackgroundGeometry g{1920, 1080, 1080, (1080 - 393) / 2, 393};
    // Integer division puts the hole at x = 771, y = 343.
    const QRegion around = QRegion(img.rect()) - QRegion((1920 - 377) / 2, g.panelTop, 377, 393);
    for (auto _ : state) {
        ui::ImageCanvas canvas(&img, around);
        noir::DrawBackground(canvas, g, ui::clNavy);
        canvas.Refresh();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_Background1920x1080AroundThePanel)->Unit(benchmark::kMillisecond);

TT_BENCHMARK_MAIN()
