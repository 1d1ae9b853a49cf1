// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/tradlogic.h"
#include "translation/codegenetique.h"

namespace trad {

QString VerifierSaisie(const QString& entry)
{
    if (NombreDeCaracteres(entry) < 9)
        return textes::auMoins9;
    for (QChar c : entry)
        if (c != u'A' && c != u'C' && c != u'G' && c != u'U')
            return textes::seulsAUCG;
    if (AcideAmineDuCodon(entry.left(3)) == QLatin1String("NS"))
        return textes::premierNonSens;
    return {};
}

bool RemarqueAUG(const QString& entry) { return entry.left(3) != QLatin1String("AUG"); }

QString Codon(const QString& seq, int k)
{
    if (k < 1)
        return {};
    return seq.mid(3 * (k - 1), 3);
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

void FinInitiation(TradState& s)
{
    s.CodonCourant = 1;
    s.phase = Phase::Elongation;
}

QString PasElongation(TradState& s)
{
    ++s.CodonCourant;
    QString comment;
    s.CodonStopAtteint = AcideAmineDuCodon(Codon(s.SeqARNm, s.CodonCourant)) == QLatin1String("NS");
    if (s.CodonStopAtteint)
        comment = textes::codonStop;
    // Integer division: one or two bases after the last complete codon are
    // never read as a codon.
    if (!s.CodonStopAtteint && s.CodonCourant >= s.SeqARNm.length() / 3) {
        comment = textes::finARNm;
        s.CodonStopAtteint = true;
    }
    if (s.CodonStopAtteint)
        s.phase = Phase::Terminaison;
    return comment;
}

void Terminer(TradState& s) { s.phase = Phase::Relancer; }

void InverserMode(TradState& s) { s.exercice = !s.exercice; }

QString NormaliserReponse(const QString& typed)
{
    QString answer = SansInvisibles(typed).left(3);
    if (answer == QLatin1String("ISO"))
        answer = QStringLiteral("ILE");
    else if (answer == QLatin1String("TRY"))
        answer = QStringLiteral("TRP");
    else if (answer == QLatin1String("STO") || answer == QLatin1String("STP"))
        answer = QStringLiteral("NS");
    if (!answer.isEmpty() && answer[0].toUpper() == u'N')
        answer = QStringLiteral("NS");
    return answer;
}

bool ReponseJuste(const QString& typed, const QString& expected)
{
    return NormaliserReponse(typed) == expected.toUpper();
}

bool Questionner(TradState& s, int n, const std::function<Reponse(const QString& codon)>& poser)
{
    const QString codon = Codon(s.SeqARNm, n);
    const QString expected = AcideAmineDuCodon(codon);
    s.CodonStopAtteint = expected == QLatin1String("NS");
    for (;;) {
        const Reponse r = poser(codon);
        if (ReponseJuste(r.texte, expected))
            return r.ok;
        if (!r.ok)
            return false;
    }
}

} // namespace trad
