// SPDX-License-Identifier: GPL-3.0-or-later
// The transcription stages fed with any sequence of openings, new
// sequences, entries (any text), key releases and, now and then, a prompt
// set to any text (so any stage, reachable or not).  Whatever happens: the
// strands hold only DNA letters and the mRNA only RNA letters, 9 to 48 of
// them; one entry moves on by one stage at most; a refused entry changes no
// strand, flag or stage.  Along the reachable stages: the strands have equal
// length and pair once both are stored, the mRNA is the coding strand with U
// for T, and the stage agrees with the flags.
#include "fakewindow.h"
#include "fuzzinput.h"
#include "tests/support/sequenceoracle.h"

using namespace transcription;

namespace {

using oracle::onlyOf;
using oracle::partner;

struct Snapshot {
    QString codant, transcrit, arn, invite;
    bool separes, detache;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const EtatTrans& e, const FakeWindow& w)
{
    return {e.BrinCodant, e.BrinTranscrit, e.ARNm, w.invite, e.BrinsSepares, e.ARNmDetache};
}

// `reachable`: the state came from the window's own steps only.  A prompt
// forced by the fuzzer can put a first or second stage's prompt over the
// strands drawn apart, whose entry is checked against the RNA letters (as
// the window does while the strands are apart): a strand then holds U.
// The window never shows such a prompt there.
void checkAlways(const EtatTrans& e, bool reachable)
{
    const char16_t* letters = reachable ? u"ACGT" : u"ACGTU";
    for (const QString s : {e.BrinCodant.str(), e.BrinTranscrit.str()})
        FUZZ_CHECK(s.isEmpty() || (s.size() >= 9 && s.size() <= 48 && onlyOf(s, letters)), "strand '%s'",
                   qPrintable(s));
    const QString arn = e.ARNm;
    FUZZ_CHECK(arn.isEmpty() || (arn.size() >= 9 && arn.size() <= 48 && onlyOf(arn, u"ACGU")), "mRNA '%s'",
               qPrintable(arn));
}

void checkReachable(const EtatTrans& e, const FakeWindow& w)
{
    const QString codant = e.BrinCodant, transcrit = e.BrinTranscrit, arn = e.ARNm;
    if (!codant.isEmpty() && !transcrit.isEmpty()) {
        FUZZ_CHECK(codant.size() == transcrit.size(), "strands '%s' and '%s'", qPrintable(codant),
                   qPrintable(transcrit));
        for (qsizetype i = 0; i < codant.size(); ++i)
            FUZZ_CHECK(partner(codant[i]) == transcrit[i], "strands '%s' and '%s' do not pair",
                       qPrintable(codant), qPrintable(transcrit));
    }
    if (!arn.isEmpty()) {
        QString copy = codant;
        copy.replace(u'T', u'U');
        FUZZ_CHECK(arn == copy, "mRNA '%s' from coding strand '%s'", qPrintable(arn), qPrintable(codant));
    }
    const QString first = w.mode ? codant : transcrit;
    const QString second = w.mode ? transcrit : codant;
    switch (Etape(w.invite)) {
    case 1:
        FUZZ_CHECK(codant.isEmpty() && transcrit.isEmpty() && arn.isEmpty() && !e.BrinsSepares && !e.ARNmDetache,
                   "stage 1 with '%s' '%s' '%s'", qPrintable(codant), qPrintable(transcrit), qPrintable(arn));
        break;
    case 2:
        FUZZ_CHECK(!first.isEmpty() && second.isEmpty() && arn.isEmpty() && !e.BrinsSepares, "stage 2");
        break;
    case 3:
        FUZZ_CHECK(!first.isEmpty() && !second.isEmpty() && arn.isEmpty() && e.BrinsSepares && !e.ARNmDetache,
                   "stage 3");
        break;
    default:
        FUZZ_CHECK(!arn.isEmpty() && !e.BrinsSepares && e.ARNmDetache && !w.saisieEnabled && !w.boutonEnabled,
                   "finished");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    FakeWindow w;
    EtatTrans e;
    w.mode = in.byte() & 1;
    Activation(e, w, 188);
    bool reachable = true;
    int operations = 0;
    while (!in.empty() && ++operations < 64) {
        const uint8_t op = in.byte();
        switch (op % 8) {
        case 0: // a new opening, perhaps in the other mode
            w.mode = in.byte() & 1;
            Activation(e, w, 188);
            reachable = true;
            break;
        case 1:
            NouvelleSequence(e, w);
            reachable = true;
            break;
        case 2: { // any prompt: any stage
            w.invite = in.text(40);
            reachable = false;
            break;
        }
        case 3: // a key released in the entry, which a disabled entry never gets
            if (w.saisieEnabled)
                ToucheRelachee(w, in.byte() & 1);
            break;
        default: { // an entry, confirmed (Enter or the button)
            w.saisie = in.text(120);
            if (in.byte() & 1)
                w.saisie = w.saisie.toUpper();
            if (w.saisieEnabled)
                ToucheRelachee(w, false);
            const Snapshot before = snap(e, w);
            const int stageBefore = Etape(w.invite);
            const int pausesBefore = w.pauses;
            const bool ran = w.boutonEnabled;
            SaisieTerminee(e, w);
            const Snapshot after = snap(e, w);
            FUZZ_CHECK(!ran || !w.saisie.contains(u' '), "a space left in the entry '%s'", qPrintable(w.saisie));
            if (after.invite == before.invite) {
                // Refused (or nothing to do): no strand, flag or stage changed.
                FUZZ_CHECK(after == before, "a refused entry changed the state");
                FUZZ_CHECK(w.pauses == pausesBefore, "a refused entry paused");
            } else {
                const int stageAfter = Etape(w.invite);
                FUZZ_CHECK((stageBefore == 1 && stageAfter == 2) || (stageBefore == 2 && stageAfter == 3)
                               || (stageBefore == 3 && stageAfter == 0),
                           "one entry went from stage %d to %d", stageBefore, stageAfter);
            }
            break;
        }
        }
        checkAlways(e, reachable);
        if (reachable)
            checkReachable(e, w);
    }
    return 0;
}
