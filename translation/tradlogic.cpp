// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/tradlogic.h"
#include "translation/codegenetique.h"

#include <QHash>

namespace trad {

// The order of the checks matters: by the time the first codon is looked up, the entry is known to
// be long enough and to hold only the four letters.
QString VerifierSaisie(const QString& entry)
{
    if (NombreDeCaracteres(entry) < 9)
        return textes::auMoins9;
    for (QChar c : entry)
        if (c != u'A' && c != u'C' && c != u'G' && c != u'U')
            return textes::seulsAUCG;
    // This reads the entry's first three letters, not the frame of Codon: CUAAUGGCC is judged on
    // CUA although reading will start at its AUG.
    if (AcideAmineDuCodon(entry.left(3)) == QLatin1String("NS"))
        return textes::premierNonSens;
    return {};
}

bool RemarqueAUG(const QString& entry) { return entry.left(3) != QLatin1String("AUG"); }

int PremierAUG(const QString& seq) { return int(seq.indexOf(QLatin1String("AUG"))); }

namespace {
// The first letter of the reading frame.
int cadre(const QString& seq) { return qMax(0, PremierAUG(seq)); }
} // namespace

// With GCAUGGCCUA the first AUG is at index 2, so codon 2 starts at 2 + 3 = 5 and gives GCC, and
// codon 3 gives the two letters UA.
QString Codon(const QString& seq, int k)
{
    // Without this guard, k = 0 would return letters lying before the frame.
    if (k < 1)
        return {};
    return seq.mid(cadre(seq) + 3 * (k - 1), 3);
}

int NombreDeCodons(const QString& seq) { return int(seq.size() - cadre(seq)) / 3; }

bool EstStop(const QString& seq, int k) { return AcideAmineDuCodon(Codon(seq, k)) == QLatin1String("NS"); }

QString CommentaireAcceptation(const QString& entry)
{
    const int debut = PremierAUG(entry);
    if (debut < 0)
        return textes::sansAUG;
    return debut > 0 ? textes::debutAUG : QString();
}

void Accepter(TradState& s, const QString& entry)
{
    s.SeqARNm = entry;
    s.CodonCourant = 1;
    s.phase = Phase::Initiation;
}

void RetourSaisie(TradState& s)
{
    s.CodonCourant = 0;
    s.SeqARNm.clear();
    s.phase = Phase::Saisie;
}

QString FinInitiation(TradState& s)
{
    s.CodonCourant = 1;
    // GCCGCCAUG has (9 - 6) / 3 = 1 codon, so elongation is skipped. This keeps PasElongation from
    // starting on the last codon.
    if (NombreDeCodons(s.SeqARNm) <= 1) {
        // The AUG is the last complete codon: nothing follows it to read.
        s.CodonStopAtteint = true;
        s.phase = Phase::Terminaison;
        return textes::finARNm;
    }
    s.phase = Phase::Elongation;
    return {};
}

QString PasElongation(TradState& s)
{
    // The move comes first because both tests below concern the codon the ribosome arrives at.
    ++s.CodonCourant;
    QString comment;
    s.CodonStopAtteint = EstStop(s.SeqARNm, s.CodonCourant);
    if (s.CodonStopAtteint)
        comment = textes::codonStop;
    // Tested after the stop codon, so that AUGGCCUAA ends on codon 3 with the stop comment and
    // AUGGCCGCC with the end-of-mRNA one.
    if (!s.CodonStopAtteint && s.CodonCourant >= NombreDeCodons(s.SeqARNm)) {
        comment = textes::finARNm;
        s.CodonStopAtteint = true;
    }
    if (s.CodonStopAtteint)
        s.phase = Phase::Terminaison;
    return comment;
}

QString Terminer(TradState& s)
{
    s.phase = Phase::Relancer;
    // The sequence is read again because CodonStopAtteint is also set at the end of an mRNA
    // without a stop codon, and so can't tell the two endings apart.
    return EstStop(s.SeqARNm, s.CodonCourant) ? textes::terminaison : textes::sansStop;
}

void InverserMode(TradState& s) { s.exercice = !s.exercice; }

namespace {

// An answer as it is compared: lower case, without accents, invisible
// characters or anything that is not a letter, its words separated by one
// space ("Acide-Glutamique " reads "acide glutamique").
QString cle(const QString& typed)
{
    // Form D splits an accented letter into its base letter and a combining mark, which the loop
    // then drops: "é" becomes "e".
    const QString decomposed = SansInvisibles(typed).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.isLetter() ? c.toLower() : QChar(u' ');
    }
    return out.simplified();
}

// Every key that names an entry of the code: its abbreviation and its names.
const QHash<QString, QString>& nomsConnus()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QHash<QString, QString> noms = [] {
        QHash<QString, QString> h;
        for (const AcideAmine& aa : AcidesAmines()) {
            // Keys go through cle just as typed answers do; otherwise the lookup in
            // AcideAmineNomme would miss them.
            h.insert(cle(aa.code), aa.code);
            for (const QString& nom : aa.noms)
                h.insert(cle(nom), aa.code);
        }
        // Abbreviations pupils have long used for these two.
        h.insert(QStringLiteral("iso"), QStringLiteral("Ile"));
        h.insert(QStringLiteral("try"), QStringLiteral("Trp"));
        return h;
    }();
    return noms;
}

} // namespace

QString AcideAmineNomme(const QString& typed)
{
    const QString k = cle(typed);
    // Tested before the table, so these prefixes win over any name stored there.
    if (k.startsWith(u'n') || k.startsWith(QLatin1String("sto")) || k.startsWith(QLatin1String("stp")))
        return QStringLiteral("NS");
    return nomsConnus().value(k);
}

bool ReponseJuste(const QString& typed, const QString& expected)
{
    const QString named = AcideAmineNomme(typed);
    // An unrecognised answer gives an empty name, which must not count as right even if `expected`
    // were empty too.
    return !named.isEmpty() && named == expected;
}

QString RemarqueReponse(const QString& typed, const QString& expected)
{
    const QString named = AcideAmineNomme(typed);
    const auto pair = [&](const char* a, const char* b) {
        return (named == QLatin1String(a) && expected == QLatin1String(b))
               || (named == QLatin1String(b) && expected == QLatin1String(a));
    };
    if (pair("Gln", "Glu"))
        return textes::confusionGlnGlu;
    if (pair("Asn", "Asp"))
        return textes::confusionAsnAsp;
    return {};
}

bool Questionner(TradState& s, int n,
                 const std::function<Reponse(const QString& codon, const QString& remarque)>& poser)
{
    const QString codon = Codon(s.SeqARNm, n);
    const QString expected = AcideAmineDuCodon(codon);
    // Set before the first question, and left set when the pupil gives up.
    s.CodonStopAtteint = expected == QLatin1String("NS");
    QString remarque;
    for (;;) {
        const Reponse r = poser(codon, remarque);
        if (ReponseJuste(r.texte, expected))
            return r.ok;
        if (!r.ok)
            return false;
        // Replaced after each wrong answer: if Glu is expected, "Gln" brings the confusion remark,
        // and a following "Ala" clears it.
        remarque = RemarqueReponse(r.texte, expected);
    }
}

} // namespace trad
