// SPDX-License-Identifier: GPL-3.0-or-later
// The pairing exercise: drawing the eight base pictures, which the first
// opening of the window pays once, and one step of a drag.
#include "benchmain.h"
#include "complementarity/basepictures.h"
#include "complementarity/ucompl.h"

#include "platform/widgets/application.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_DrawEightPictures(benchmark::State& state)
{
    ui::Application::initialise();
    for (auto _ : state) {
        for (int n = 1; n <= 4; ++n)
            for (auto side : {appariement::Side::Place, appariement::Side::Partner}) {
                QImage img = appariement::basePicture(side, n, 2.0);
                benchmark::DoNotOptimize(img.constBits());
            }
    }
}
BENCHMARK(BM_DrawEightPictures)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state)
{
    ui::Application::initialise();
    static auto* form = new TFormCompl;
    form->Depart1Click();
    form->IBMouseDown(Qt::LeftButton, 10, 10);
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so the base stays inside the window.
        form->IBMouseMove(step++ % 2 ? 7 : 13, 10);
        benchmark::DoNotOptimize(form->IB->x());
    }
}
BENCHMARK(BM_DragStep);

}  // namespace

TT_BENCHMARK_MAIN()
