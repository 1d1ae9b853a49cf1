// SPDX-License-Identifier: GPL-3.0-or-later
// The structure viewer's animation: one tick once the frames are drawn, and
// the first drawing of a frame, which the tick pays once per frame.
#include "benchmain.h"
#include "structure/pictures.h"
#include "structure/ustruct.h"

#include "platform/widgets/application.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

TFormStruct* viewer()
{
    static TFormStruct* form = [] {
        ui::Application::initialise();
        auto* f = new TFormStruct;
        f->Timer1->stop();
        for (int i = 0; i < TFrameList::Count; ++i)
            f->Timer1Timer();
        return f;
    }();
    return form;
}

void BM_AnimationTick(benchmark::State& state)
{
    TFormStruct* f = viewer();
    for (auto _ : state) {
        f->Timer1Timer();
        benchmark::DoNotOptimize(f->Image5->Picture().constBits());
    }
}
BENCHMARK(BM_AnimationTick);

void BM_DrawOneFrame(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        QImage img = structpics::renderFrame(n++ % structpics::kFrameCount, 1.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DrawOneFrame)->Unit(benchmark::kMillisecond);

void BM_DrawHelix(benchmark::State& state)
{
    for (auto _ : state) {
        QImage img = structpics::renderPicture(structpics::Picture::Helix, 1.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DrawHelix)->Unit(benchmark::kMillisecond);

}  // namespace

TT_BENCHMARK_MAIN()
