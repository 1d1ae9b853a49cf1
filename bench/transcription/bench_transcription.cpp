// SPDX-License-Identifier: GPL-3.0-or-later
// The transcription picture with 33 letters, the strands apart and the mRNA
// along the transcribed strand: the busiest picture of the window.  The
// window is brought there by its own handlers, and the benchmarks run during
// the first pause of the mRNA step.
#include "shell/startup.h"
#include "common/uespace.h"
#include "transcription/Utrans.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_Rafrachir1Click(benchmark::State& state)
{
    for (auto _ : state)
        FormTrans->Rafrachir1Click();
}
BENCHMARK(BM_Rafrachir1Click)->Unit(benchmark::kMicrosecond);

// The same, with the drawing finished into the kept picture each time, as
// when the window is painted after every redraw.
void BM_Rafrachir1ClickAndFlush(benchmark::State& state)
{
    for (auto _ : state) {
        FormTrans->Rafrachir1Click();
        benchmark::DoNotOptimize(FormTrans->client()->image().constBits());
    }
}
BENCHMARK(BM_Rafrachir1ClickAndFlush)->Unit(benchmark::kMicrosecond);

void enter(const QString& text)
{
    FormTrans->EditSeq->SetText(text);
    FormTrans->EditSeqKeyUp(0);
    FormTrans->Saisietermine1Click();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    shell::CreateApplicationForms();

    const QString coding = QStringLiteral("ATGGCTTACGAAATGGCTTACGAAATGGCTTAC");
    QString transcribed;
    for (QChar c : coding)
        transcribed += transcription::BaseComplementaire(c);
    QString mrna = coding;
    mrna.replace(QLatin1Char('T'), QLatin1Char('U'));

    bool measured = false;
    QTimer pauses;
    pauses.setInterval(5);
    QObject::connect(&pauses, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != FormEspace)
            return;
        const transcription::EtatTrans& e = FormTrans->Etat();
        if (!measured && e.BrinsSepares && !e.ARNm.isEmpty() && !e.ARNmDetache) {
            measured = true;
            benchmark::RunSpecifiedBenchmarks();
        }
        FormEspace->Close();
    });
    pauses.start();

    QTimer::singleShot(0, [&] {
        enter(coding);
        enter(transcribed);
        enter(mrna);
        FormTrans->Quitter1Click();
    });
    FormTrans->Tag = 1;
    FormTrans->ShowModal();
    benchmark::Shutdown();
    return measured ? 0 : 1;
}
