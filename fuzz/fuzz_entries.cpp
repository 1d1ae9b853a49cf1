// SPDX-License-Identifier: GPL-3.0-or-later
// The cleaning and checks of both entries.  Translation: an entry that
// passes has only A, C, G, U, at least 9 letters and no stop codon first.
// Transcription: a first strand is stored only when it has only A, C, G, T
// and at least 9 letters, and a refused one leaves everything as it was.
// Nothing invisible is left in a cleaned entry.
// Each text is also checked as the entries hold it: in upper case (ß → SS,
// ﬁ → FI) and cut to their 33 characters.
#include "fakewindow.h"
#include "common/sequenceentry.h"
#include "fuzzinput.h"
#include "translation/codegenetique.h"
#include "translation/tradlogic.h"

#include <QList>

namespace {

bool onlyOf(const QString& s, QStringView letters)
{
    for (QChar c : s)
        if (!letters.contains(c))
            return false;
    return true;
}

void checkTranslation(const QString& entry)
{
    const QString cleaned = trad::SansEspaces(entry);
    FUZZ_CHECK(!cleaned.contains(u' '), "a space left in '%s'", qPrintable(cleaned));
    for (char32_t c : cleaned.toUcs4())
        FUZZ_CHECK(!common::EstInvisible(c) && !QChar::isSpace(c), "U+%04X left in the cleaned entry", unsigned(c));
    FUZZ_CHECK(cleaned.size() <= entry.size(), "cleaning '%s' made it longer", qPrintable(entry));
    const QString refusal = trad::VerifierSaisie(cleaned);
    if (refusal.isEmpty()) {
        FUZZ_CHECK(cleaned.size() >= 9 && onlyOf(cleaned, u"ACGU"), "'%s' accepted", qPrintable(cleaned));
        FUZZ_CHECK(AcideAmineDuCodon(cleaned) != QLatin1String("NS"), "'%s' accepted", qPrintable(cleaned));
        trad::TradState s;
        trad::Accepter(s, cleaned);
        const QString seq = s.SeqARNm;
        FUZZ_CHECK(seq.size() >= 9 && seq.size() <= 48 && onlyOf(seq, u"ACGU") && s.CodonCourant == 1
                       && s.phase == trad::Phase::Initiation,
                   "'%s' stored as '%s'", qPrintable(cleaned), qPrintable(seq));
        // Read from the first AUG: codon 1 is that AUG, and the comment on
        // acceptance says whether letters come before it or no AUG is there.
        const int debut = trad::PremierAUG(seq);
        const QString comment = trad::CommentaireAcceptation(seq);
        if (debut < 0) {
            FUZZ_CHECK(comment == trad::textes::sansAUG, "'%s' without AUG gets '%s'", qPrintable(seq),
                       qPrintable(comment));
        } else {
            FUZZ_CHECK(trad::Codon(seq, 1) == QLatin1String("AUG") && !seq.left(debut + 2).contains(u"AUG"),
                       "'%s' read from '%s'", qPrintable(seq), qPrintable(trad::Codon(seq, 1)));
            FUZZ_CHECK(comment == (debut ? trad::textes::debutAUG : QString()), "'%s' gets '%s'", qPrintable(seq),
                       qPrintable(comment));
            FUZZ_CHECK(trad::NombreDeCodons(seq) == (seq.size() - debut) / 3, "'%s' has %d codons", qPrintable(seq),
                       trad::NombreDeCodons(seq));
        }
    } else {
        FUZZ_CHECK(refusal == trad::textes::auMoins9 || refusal == trad::textes::seulsAUCG
                       || refusal == trad::textes::premierNonSens,
                   "'%s' refused with '%s'", qPrintable(cleaned), qPrintable(refusal));
        if (cleaned.size() < 9)
            FUZZ_CHECK(refusal == trad::textes::auMoins9, "short '%s' refused otherwise", qPrintable(cleaned));
    }
}

void checkTranscription(const QString& entry, int mode)
{
    FakeWindow w;
    w.mode = mode;
    transcription::EtatTrans e;
    transcription::Activation(e, w, 188);
    w.saisie = entry;
    transcription::ToucheRelachee(w, false);
    const bool confirmed = w.boutonEnabled; // 9 characters or more, spaces included
    transcription::SaisieTerminee(e, w);
    const QString first = mode ? e.BrinCodant : e.BrinTranscrit;
    const QString second = mode ? e.BrinTranscrit : e.BrinCodant;
    FUZZ_CHECK(second.isEmpty() && e.ARNm.isEmpty() && !e.BrinsSepares && !e.ARNmDetache && w.pauses == 0,
               "one entry went past stage 1: '%s'", qPrintable(entry));
    FUZZ_CHECK(!confirmed || !w.saisie.contains(u' '), "a space left in the entry '%s'", qPrintable(w.saisie));
    if (transcription::Etape(w.invite) == 2) {
        FUZZ_CHECK(first.size() >= 9 && first.size() <= 48 && onlyOf(first, u"ACGT"), "'%s' stored as '%s'",
                   qPrintable(entry), qPrintable(first));
        FUZZ_CHECK(w.saisie.isEmpty(), "the entry kept '%s'", qPrintable(w.saisie));
    } else {
        FUZZ_CHECK(transcription::Etape(w.invite) == 1 && first.isEmpty(), "'%s' refused but stored",
                   qPrintable(entry));
        // Confirmed (the entry held 9 characters or more), a refusal says why.
        if (confirmed)
            FUZZ_CHECK(!w.info.isEmpty(), "'%s' refused without a message", qPrintable(entry));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int mode = in.byte() & 1;
    const QString text = in.text(120);
    for (const QString& entry : {text, text.toUpper(), text.toUpper().left(33)}) {
        checkTranslation(entry);
        checkTranscription(entry, mode);
    }
    return 0;
}
