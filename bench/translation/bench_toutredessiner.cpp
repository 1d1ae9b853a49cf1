// SPDX-License-Identifier: GPL-3.0-or-later
// One drawing of the translation window's scene: a 33-nucleotide mRNA with
// the ribosome on codon 10 and nine amino acids, on the window's 644 x 440
// picture at the screen's scale 1 and 2.  Target: under 1 ms.
#include "benchmain.h"
#include "translation/tradpictures.h"
#include "translation/tradscene.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

static void BM_ToutRedessiner(benchmark::State& state)
{
    const qreal dpr = qreal(state.range(0));
    const qreal pictureDpr = trad::pictureRatio(dpr);
    const trad::Pictures pics{trad::imageR(pictureDpr), trad::imageRiboDissoc(pictureDpr),
                              trad::imageAUCG(pictureDpr)};
    QImage surface(qRound(644 * dpr), qRound(440 * dpr), QImage::Format_RGB32);
    surface.setDevicePixelRatio(dpr);
    surface.fill(Qt::black);
    ui::ImageCanvas canvas(&surface);
    canvas.SetFontPixels(13, {true, false});
    canvas.SetFontColor(ui::clWhite);
    trad::TradState s;
    s.SeqARNm = QStringLiteral("AUGGCUUUUAAACCCGGGUCUAGUGAUCAUCCG");
    s.CodonCourant = 10;
    s.phase = trad::Phase::Elongation;
    trad::Geometry g;
    g.H = 462;
    for (auto _ : state) {
        trad::ToutRedessiner(canvas, s, pics, g);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ToutRedessiner)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

TT_BENCHMARK_MAIN()
